// How the CSV export reads the records of the open data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How the records are read and split, fixed for one run.
struct DataLayout {
  bool variable = false;
  int recordDelimiter = -1;
  int readLength = 0;  // bytes of a fixed record
  int dataLength = 0;  // the same without its own line end
  int fieldDelimiter = -1;
  int textDelimiter = -1;
  bool structure = false;
};

DataLayout CurrentLayout();

// The next record's data in rawRecord, NUL bytes kept: they decode as blanks. A variable
// record runs to its delimiter, or is the bytes read when none comes within 2000 bytes.
// Nothing at the end of the data: where the file ends, or at a DOS end-of-file byte that is the
// last byte. Also nothing, with `early` set, when a read comes short before the end the file had
// when it was opened: the file has shrunk since, and a record cut by that is no record.
std::optional<std::string_view> NextDataRecord(const DataLayout& layout, bool& early);

// True when the CSV file got every record: `written` is not -1 (refused or stopped) and the
// data did not end early, which "Data file ends early" reports with the records written.
bool AllDataWritten(int64_t written, bool early);
