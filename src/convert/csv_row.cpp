#include "convert/csv_row.h"

#include "platform/trim_blanks.h"

namespace {

// One pass over the value: find_first_of would search the four characters at every byte.
bool NeedsQuotes(std::string_view text) {
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void StartRow(CsvRow& row) {
  row.line.clear();
  row.empty = true;
}

void AddValue(CsvRow& row, const Utf8Table& table, std::string_view bytes) {
  row.value.clear();
  AppendUtf8(table, bytes, row.value);
  AddText(row, TrimBlanks(row.value));
}

void AddPaddedValue(CsvRow& row, const Utf8Table& table, std::string_view bytes) {
  row.value.clear();
  AppendUtf8(table, bytes, row.value);
  size_t last = row.value.find_last_not_of(' ');
  AddText(row, std::string_view(row.value).substr(0, last == std::string::npos ? 0 : last + 1));
}

// A value with a comma, a quote, CR or LF is enclosed in quotes, its quotes doubled.
void AddText(CsvRow& row, std::string_view utf8) {
  if (!row.empty) row.line += ',';
  row.empty = false;
  if (!NeedsQuotes(utf8)) {
    row.line += utf8;
    return;
  }
  row.line += '"';
  for (char c : utf8) {
    if (c == '"') row.line += '"';
    row.line += c;
  }
  row.line += '"';
}

// A line of one empty value would read as no value at all.
void EndRow(CsvRow& row) {
  if (row.line.empty()) row.line = "\"\"";
  row.line += "\r\n";
}
