// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "dbase/reader.h"
#include "dbase/display.h"

void OpenDbaseTable(DbaseTable&) {}
void ReadDbaseRecord(DbaseTable&, int32_t) {}
void CloseDbaseTable(DbaseTable&) {}
void ReportDbaseError(int) {}
void CommandOpenDbase() {}
void DeriveDbaseNames() {}
void ShowDbaseRecord(DbaseTable&) {}
