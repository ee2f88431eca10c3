// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "app/close_commands.h"

void CommandClose() {}
void CommandAppendRunNo() {}
void CommandSplitFile() {}
