// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "report/info.h"
#include "report/print.h"

void CommandInfoStruc() {}
void ShowDbaseInfo() {}
void ShowDataFileInfo() {}
void ShowDbaseFieldList(DbaseTable&) {}
void CommandPrintStruc() {}
