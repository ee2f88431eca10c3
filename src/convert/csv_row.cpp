#include "convert/csv_row.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void StartRow(CsvRow& row) {
  row.line.clear();
  row.empty = true;
}

void AddValue(CsvRow& row, const Utf8Table& table, std::string_view bytes) {
  row.value.clear();
  AppendUtf8(table, bytes, row.value);
  AddText(row, Trimmed(row.value));
}

// A value with a comma, a quote, CR or LF is enclosed in quotes, its quotes doubled.
void AddText(CsvRow& row, std::string_view utf8) {
  if (!row.empty) row.line += ',';
  row.empty = false;
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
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
