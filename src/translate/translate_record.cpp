#include <algorithm>
#include <array>

#include "session/app_state.h"
#include "session/mode_words.h"
#include "translate/translation.h"

namespace {

using Table = std::array<unsigned char, 256>;

// The table through which the conversions write a data file's records, if the mode has one.
const Table* DataFileOutputTable() {
  const TranslationTables& tables = app.translationTables;
  if (app.TranslateMode == translate_mode::kEbcToAsc) return &tables.ebcToAsc;
  if (app.TranslateMode == translate_mode::kEbcToAns) return &tables.ebcToAns;
  if (app.TranslateMode == translate_mode::kAscToEbc) return &tables.ascToEbc;
  if (app.TranslateMode == translate_mode::kAnsToEbc) return &tables.ansToEbc;
  if (app.TranslateMode == translate_mode::kCustomer) return &tables.customer;
  return nullptr;
}

// The table through which the dBASE conversion writes a table's records, if the mode has one.
const Table* DbaseOutputTable() {
  const TranslationTables& tables = app.translationTables;
  if (app.TranslateMode == translate_mode::kAscToEbc) return &tables.ascToEbc;
  if (app.TranslateMode == translate_mode::kAnsToEbc) return &tables.ansToEbc;
  if (app.TranslateMode == translate_mode::kCustomer) return &tables.customer;
  return nullptr;
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The one-character form of a delimiter text: its first character, NUL when it is empty.
unsigned char FirstChar(const std::string& text) { return text.empty() ? 0 : Byte(text[0]); }

}  // namespace

void TranslateRecord(const RecordBuffer& source, int n) {
  // The caller may pass WorkRecord or RawRecord itself.
  const RecordBuffer copy = source;
  const int count = std::min(n, kRecordBufferSize);
  if (app.dataFileOpen == 1) {
    const bool ebcdic = app.FileTyp == file_typ::kEbcdic;
    const Table* output = DataFileOutputTable();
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
  if (const Table* output = DbaseOutputTable()) {
    for (int i = 0; i < n; ++i) data[i] = static_cast<char>((*output)[Byte(data[i])]);
  }
}

void TranslateDelimiters() {
  const bool ebcdic = app.FileTyp == file_typ::kEbcdic;
  const Table& ebcToAns = app.translationTables.ebcToAns;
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
