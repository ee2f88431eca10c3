// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "structure/structure_file.h"
#include "structure/search.h"

void CommandOpenStructure() {}
void OpenStructureFile() {}
void LoadStructureFile() {}
void WriteStructureFile() {}
void CommandMakeFix() {}
void CommandErrorLog() {}
void SearchStructure() {}
