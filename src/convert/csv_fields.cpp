/*
 * Splits one record's bytes into values and passes each to AddValue, which decodes and appends it.
 * The split comes before decoding, so delimiters are compared as the file's own bytes. The caller
 * starts and ends the row.
 */
#include "convert/csv_fields.h"

#include <string>

#include "session/app_state.h"

void AddDelimitedValues(CsvRow& row,
                        const Utf8Table& table,
                        std::string_view record,
                        int fieldDelimiter,
                        int textDelimiter) {
  std::string value;
  bool quoted = false;
  for (size_t i = 0; i < record.size(); ++i) {
    const int byte = static_cast<unsigned char>(record[i]);
    if (byte == textDelimiter) {
      bool doubled = quoted && i + 1 < record.size() &&
                     static_cast<unsigned char>(record[i + 1]) == textDelimiter;
      // With comma and double quote as delimiters, "a""b",c gives a"b and c.
      if (doubled) {
        value += record[++i];
      } else {
        quoted = !quoted;
      }
    } else if (byte == fieldDelimiter && !quoted) {
      AddValue(row, table, value);
      value.clear();
    } else {
      value += record[i];
    }
  }
  // No delimiter follows the last value, so even an empty record gives one value.
  AddValue(row, table, value);
}

bool HasStructureFields() { return app.fieldLengths[1] > 0; }

void AddStructureValues(CsvRow& row, const Utf8Table& table, std::string_view record) {
  size_t at = 0;
  for (int field = 1; field <= kMaxFields && app.fieldLengths[field] > 0; ++field) {
    auto length = static_cast<size_t>(app.fieldLengths[field]);
    // A short record keeps its columns: lengths 3 and 4 over 3 bytes give one full value and one
    // empty.
    AddValue(row, table, at < record.size() ? record.substr(at, length) : std::string_view());
    at += length;
  }
  if (at < record.size()) AddValue(row, table, record.substr(at));
}
