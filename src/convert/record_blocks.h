// Fixed records converted a block at a time: many whole records taken in one read, each
// translated straight from the read block into the output block, which goes out in one write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/output_room.h"
#include "convert/record_run.h"

// True for fixed records without an insert string whose converted record fits rawRecord; the
// others go record by record.
bool ConvertsInBlocks(const RecordSteps& steps);

struct BlockRun {
  enum End { Done, Stopped, DataEnded, FieldTooLong } end = Done;
  int64_t records = 0;  // records written
  int faultyField = 0;  // FieldTooLong: the field's number
};

// A record of a run's output block: its data, then its running number and CR LF where asked.
struct OutputShape {
  int dataLength = 0;
  bool runningNumber = false;
  bool crLf = false;
  int outputLength = 0;
};

// The shape of records of `dataLength` bytes followed by what is asked.
OutputShape OutputShapeOf(int dataLength, bool runningNumber, bool crLf);

// What both block roads need of a run: no insert string, and output records that fit rawRecord.
bool SuitsBlocks(const RecordSteps& steps, const OutputShape& shape);

// The steps each record of a run's output blocks takes after its data, in order, as the record
// steps take them one record at a time: a keyboard poll, its running number and CR LF, its
// number shown and its running number counted. Then the block's records are written;
// rawRecord keeps the last, as the record steps leave it.
class BlockWriter {
 public:
  BlockWriter(const OutputShape& shape, const RecordRun& conversion);
  // Where the next block's records are laid out, `bytes` of them at most: in the output file's
  // own buffer where it has the room, which saves copying them there.
  char* Room(size_t bytes);
  // Polls for `polls` records of the block, of which the first `records` are laid out (the one
  // after them ends the data), then finishes and writes those polled, adding them to
  // run.records; gives their number. `keyWaiting` when a key stopped them.
  int64_t Write(int64_t records, int64_t polls, BlockRun& run, bool& keyWaiting);
  // After a key: true when the user stops the run, which then ends Stopped; otherwise the
  // key's record goes on without another poll.
  bool StopsAtKey(BlockRun& run);

 private:
  OutputRoom room_;
  char* out_ = nullptr;
  OutputShape shape_;
  bool ebcdicDigits_;
  RunningNumberCounter& numbers_;
  Progress& progress_;
  int32_t runningNumber_;
  bool answered_ = false;
};

// Converts up to `amount` records from the data file's position into app.sharedText as the
// record steps do one at a time: a keyboard poll, the record number shown and the running
// number counted for each; the data file's position, app.nextPosition and rawRecord end as
// they leave them.
BlockRun ConvertRecordBlocks(const RecordRun& conversion, int64_t amount);
