// Variable records made fixed a block at a time: each record found in place in a large read of
// the data file and laid out straight into the output block, which goes out in one write.
#pragma once

#include <cstdint>

#include "convert/record_blocks.h"
#include "convert/record_run.h"

// True for variable records made fixed without an insert string, ended by a delimiter byte,
// whose converted record fits rawRecord; the others go record by record.
bool MakesFixInBlocks(const RecordSteps& steps);

// ConvertRecordBlocks for those records. A field longer than its length ends the run with the
// records before it written. The data file's position, app.nextPosition, rawRecord and the
// laid-out bytes of workRecord end as the record steps leave them.
BlockRun MakeFixRecordBlocks(const RecordRun& conversion, int64_t amount);
