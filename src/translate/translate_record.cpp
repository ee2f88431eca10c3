#include "translate/translate_record.h"

#include <algorithm>
#include <array>

#include "session/app_state.h"
#include "session/mode_words.h"

namespace {

// The table through which the dBASE conversion writes a table's records, if the mode has one:
// a table is read as ANSI or OEM, never as EBCDIC.
const ByteTable* DbaseOutputTable() {
  const std::string& mode = app.TranslateMode;
  if (mode == translate_mode::kEbcToAsc || mode == translate_mode::kEbcToAns) return nullptr;
  return ModeTable();
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The one-character form of a delimiter text: its first character, NUL when it is empty.
unsigned char FirstChar(const std::string& text) { return text.empty() ? 0 : Byte(text[0]); }

}  // namespace

const ByteTable* ModeTable() {
  const std::string& mode = app.TranslateMode;
  const TranslationTables& tables = app.translationTables;
  if (mode == translate_mode::kEbcToAsc) return &tables.ebcToAsc;
  if (mode == translate_mode::kEbcToAns) return &tables.ebcToAns;
  if (mode == translate_mode::kAscToEbc) return &tables.ascToEbc;
  if (mode == translate_mode::kAnsToEbc) return &tables.ansToEbc;
  if (mode == translate_mode::kCustomer) return &tables.customer;
  return nullptr;
}

void TranslateRecord(const RecordBuffer& source, int n) {
  // The caller may pass WorkRecord or RawRecord itself.
  const RecordBuffer copy = source;
  const int count = std::min(n, kRecordBufferSize);
  if (app.dataFileOpen == 1) {
    const bool ebcdic = app.FileTyp == file_typ::kEbcdic;
    const ByteTable* output = ModeTable();
    for (int i = 0; i < count; ++i) {
      const unsigned char b = Byte(copy[i]);
      if (ebcdic) app.workRecord[i] = static_cast<char>(app.translationTables.ebcToAns[b]);
      if (output) app.rawRecord[i] = static_cast<char>((*output)[b]);
    }
  }
  if (app.dbaseOpen == 1 && DbaseOutputTable()) {
    std::copy_n(copy.begin(), count, app.workRecord.begin());
    TranslateDbaseData(app.workRecord.data(), count);
  }
  TranslateDelimiters();
}

void TranslateDbaseData(char* data, int n) {
  if (const ByteTable* output = DbaseOutputTable()) {
    for (int i = 0; i < n; ++i) data[i] = static_cast<char>((*output)[Byte(data[i])]);
  }
}

void TranslateDelimiters() {
  const bool ebcdic = app.FileTyp == file_typ::kEbcdic;
  const ByteTable& ebcToAns = app.translationTables.ebcToAns;
  // Always from the delimiter texts, so that repeated calls give the same result.
  if (app.fieldDelimiter != " " && ebcdic) {
    app.fieldDelimiterChar = static_cast<char>(ebcToAns[FirstChar(app.fieldDelimiter)]);
  }
  if (app.textDelimiter != " ") {
    unsigned char c = FirstChar(app.textDelimiter);
    if (ebcdic) c = ebcToAns[c];
    app.textDelimiterChar = static_cast<char>(c);
  }
}
