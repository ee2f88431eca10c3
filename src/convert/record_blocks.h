// Fixed records converted a block at a time: many whole records taken in one read, each
// translated straight from the read block into the output block, which goes out in one write.
#pragma once

#include <cstdint>

#include "convert/progress.h"
#include "convert/record_steps.h"
#include "convert/running_number.h"

// True for fixed records without an insert string whose converted record fits rawRecord; the
// others go record by record.
bool ConvertsInBlocks(const RecordSteps& steps);

struct BlockRun {
  enum End { Done, Stopped, DataEnded, FieldTooLong } end = Done;
  int64_t records = 0;  // records written
  int faultyField = 0;  // FieldTooLong: the field's number
};

// Writes the first `count` records of `out`, `length` bytes each; rawRecord keeps the last, as
// the record steps leave it when its running number and line end fit behind it.
void HandOverRecords(const char* out, int64_t count, int length);

// Converts up to `amount` records from the data file's position into app.sharedText as the
// record steps do one at a time: a keyboard poll, the record number shown and the running
// number counted for each; the data file's position, app.nextPosition and rawRecord end as
// they leave them.
BlockRun ConvertRecordBlocks(const RecordSteps& steps,
                             RunningNumberCounter& numbers,
                             Progress& progress,
                             int64_t amount);
