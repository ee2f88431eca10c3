// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "datafile/open.h"
#include "datafile/display.h"
#include "datafile/navigation.h"

void CommandVariableRecLength() {}
void CommandOpenDataFile() {}
void OpenDataFile() {}
void DeriveOutputNames() {}
void ReadDataRecord() {}
void ShowRecordPage() {}
void ShowRecordWithRuler() {}
void CommandForward() {}
void CommandBackward() {}
void CommandPosition() {}
void CommandGoto() {}
