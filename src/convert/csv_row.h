// One line of an RFC 4180 CSV file in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "convert/utf8_table.h"

struct CsvRow {
  std::string line;   // the values so far, separated by commas
  std::string value;  // scratch for the value being decoded
  bool empty = true;  // no value yet
};

void StartRow(CsvRow& row);
// The value decoded from `bytes`, trimmed of leading and trailing blanks.
void AddValue(CsvRow& row, const Utf8Table& table, std::string_view bytes);
// The value of a fixed-width text field: trimmed of its trailing blanks only, since leading ones
// are data that the way back must restore.
void AddPaddedValue(CsvRow& row, const Utf8Table& table, std::string_view bytes);
// A value already in UTF-8, taken as it is.
void AddText(CsvRow& row, std::string_view utf8);
// Ends the line with CR LF.
void EndRow(CsvRow& row);
