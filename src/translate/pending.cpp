// Placeholders until this subsystem is built; each goes when its real definition lands.
#include "translate/translation.h"
#include "translate/translate_commands.h"

bool LoadTable(const std::string&, std::array<unsigned char, 256>&) { return false; }
void TranslateRecord(const RecordBuffer&, int) {}
void TranslateDelimiters() {}
void TranslateInsertText() {}
void TranslateSampleRecord() {}
void CommandTranslate(int) {}
void CommandEbcdic() {}
