// One run of the structure search or check: reading its records and counting their fields.
#pragma once

#include <cstdint>

struct StructureRun {
  int64_t recordNumber = 1;
  int32_t fieldNumber = 1;
  int32_t recordFieldCount = 0;  // after a record: its field count (0 for an empty record)
  int32_t largestFieldCount = 1;
  int16_t firstFieldCount = 0;
  int16_t byteCounter = 0;  // search only; carries over from one record to the next
  int64_t wrongRecords = 0;
  int fieldDelimiter = -1;   // the one byte of the field delimiter, -1 when it has none
  int recordDelimiter = -1;  // likewise for the record delimiter
};

struct RunRecord {
  int length = 0;   // bytes before the delimiter (a Unix line with its LF), or all bytes read
                    // when none is the delimiter
  int64_t got = 0;  // bytes read
};

// The start values of a run, with the delimiters of the current settings.
StructureRun StartRun();

// Reads the record at nextPosition into rawRecord and positions the data file after it.
RunRecord ReadRunRecord(const StructureRun& run);

// The search's examination of one record of rawRecord: counts its fields and keeps the
// longest length of each field in fieldLengths.
void SearchRecordFields(StructureRun& run, int length);
// The check's examination: counts the fields only.
void CheckRecordFields(StructureRun& run, int length);

// After each record: fieldAmount, the log entry if due, the next record number.
void FinishRunRecord(StructureRun& run, int length);

// The sum of fieldLengths entries 1 to fieldAmount, in 16-bit arithmetic.
int16_t FieldLengthTotal();
