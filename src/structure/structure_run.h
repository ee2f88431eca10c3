// One run of the structure search or check: reading its records and counting their fields.
#pragma once

#include <cstdint>
#include <functional>

#include "structure/run_records.h"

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

// The start values of a run, with the delimiters of the current settings.
StructureRun StartRun();

// Writes a record's number and the largest field count of the records before it.
using ShowRunFigures = std::function<void(int64_t recordNumber, int32_t largestFieldCount)>;

// The search over the records from nextPosition to the file's size: counts the fields of each
// and keeps the longest length of each field in fieldLengths. The figures are written where a
// box or the end of the run can see them.
void SearchRecords(StructureRun& run, const ShowRunFigures& show);

// The check's examination of one record: counts its fields only.
void CheckRecordFields(StructureRun& run, const RunRecord& record);

// After each record of the check: fieldAmount, the log entry if due, the next record number.
void FinishRunRecord(StructureRun& run, const RunRecord& record);

// The sum of fieldLengths entries 1 to fieldAmount, in 16-bit arithmetic.
int16_t FieldLengthTotal();
