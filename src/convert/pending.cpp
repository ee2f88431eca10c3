// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "convert/dbase_convert.h"
#include "convert/data_convert.h"
#include "convert/insert_text.h"
#include "convert/sample_file.h"

void CommandConvertDbase() {}
void CommandConvertDataFile() {}
void ConvertDataFile() {}
void CommandPrefix() {}
void CommandSuffix() {}
void AskInsertText() {}
void CommandSample() {}
void MakeSampleFile() {}
