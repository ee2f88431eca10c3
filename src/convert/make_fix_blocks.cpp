#include "convert/make_fix_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "convert/byte_table.h"
#include "convert/field_layout.h"
#include "platform/byte_blocks.h"
#include "platform/platform.h"
#include "session/app_state.h"

namespace {

constexpr int64_t kBlockBytes = 128 * 1024;
// A record is looked at, and laid out, up to a record buffer from where it starts and a group
// of bytes further at most.
constexpr int64_t kRoom = kRecordBufferSize + kGroup;

// Every record of a run is laid out at the same lengths: the fixed length and the record's own
// line end, unless a running number and CR LF take the line end's place.
OutputShape ShapeOf(const RecordSteps& steps) {
  const bool number = steps.appendRunningNumber;
  return OutputShapeOf(steps.fixLength + (number ? 0 : 2), number, number);
}

// The data file read a block at a time. The bytes not yet taken move to the front before the
// next block is read, so that a record buffer's bytes from the next record are in memory, or
// all the data there is.
struct DataBlock {
  std::vector<char> bytes = std::vector<char>(kBlockBytes + kRecordBufferSize + kRoom);
  int64_t origin = 0;  // the data file's position of bytes[0]
  int64_t begin = 0;   // the next record
  int64_t end = 0;
  bool ended = false;  // a read came short: no bytes follow `end`
  bool hasNul = false;
};

void StartAt(DataBlock& block, int64_t position) {
  ByteSeek(app.dataFileHandle, position);
  block.origin = position;
  block.begin = 0;
  block.end = 0;
  block.ended = false;
}

void ReadOn(DataBlock& block) {
  char* bytes = block.bytes.data();
  const int64_t kept = block.end - block.begin;
  std::memmove(bytes, bytes + block.begin, static_cast<size_t>(kept));
  block.origin += block.begin;
  block.begin = 0;
  const int64_t wanted = kBlockBytes + kRecordBufferSize - kept;
  const int64_t got = ByteRead(app.dataFileHandle, bytes + kept, wanted);
  block.end = kept + got;
  block.ended = got < wanted;
  block.hasNul = std::memchr(bytes, 0, static_cast<size_t>(block.end)) != nullptr;
}

// The record's data at `to`, blanked up to the fixed length and followed by its own line end.
// False for a field longer than its length, whose number goes to `faultyField`.
bool LayOutRecord(
    const RecordSteps& steps, const char* record, int length, char* to, int& faultyField) {
  if (steps.fieldLayout) {
    std::memset(to, steps.blank, static_cast<size_t>(steps.fixLength));
    if (!LayOutDelimitedFields(steps.layout, record, length, to, faultyField)) return false;
  } else {
    const int kept = std::min(length, steps.fixLength);
    std::memcpy(to, record, static_cast<size_t>(kept));
    std::memset(to + kept, steps.blank, static_cast<size_t>(steps.fixLength - kept));
  }
  to[steps.fixLength] = steps.ownLineEnd[0];
  to[steps.fixLength + 1] = steps.ownLineEnd[1];
  return true;
}

// Records found and laid out one after the other until `wanted` are, the data ends, a field is
// too long or the block needs a read; starts[i] is where record i begins in the data file,
// starts[records] where the next one does.
struct Batch {
  enum End { More, DataEnded, FieldTooLong } end = More;
  int64_t records = 0;
  int faultyField = 0;
};

// A record runs to its delimiter within a record buffer's bytes; without one it is those bytes
// or, at the size the file had when it was opened, the rest of the data.
Batch LayOutBatch(const RecordSteps& steps,
                  const OutputShape& shape,
                  DataBlock& block,
                  char* out,
                  int64_t* starts,
                  int64_t wanted) {
  Batch batch;
  for (; batch.records < wanted; ++batch.records) {
    const int64_t start = block.origin + block.begin;
    starts[batch.records] = start;
    const int64_t left = block.end - block.begin;
    if (left < kRecordBufferSize && !block.ended) return batch;
    char* record = block.bytes.data() + block.begin;
    const int window = static_cast<int>(std::min<int64_t>(left, kRecordBufferSize));
    const auto room = static_cast<int>(static_cast<int64_t>(block.bytes.size()) - block.begin);
    const int at = FindByteInBlocks(record, 0, window, steps.recordDelimiter, room);
    int length = window;
    if (at >= 0) {
      length = at > 0 && steps.recordDelimiter == '\n' && record[at - 1] == '\r' ? at - 1 : at;
    } else if (window == 0 || (window < kRecordBufferSize && start + window < app.dataFileSize)) {
      batch.end = Batch::DataEnded;
      return batch;
    }
    if (block.hasNul) BlankNulsInBlocks(record, length, steps.blank, room);
    char* to = out + batch.records * shape.outputLength;
    if (!LayOutRecord(steps, record, length, to, batch.faultyField)) {
      batch.end = Batch::FieldTooLong;
      return batch;
    }
    block.begin += at >= 0 ? at + 1 : window;
  }
  starts[batch.records] = block.origin + block.begin;
  return batch;
}

// The record steps' state after the record at `start`, the last one written: it is read and
// laid out again, and rawRecord gets back what was written of it.
void RestoreLastRecord(const RecordSteps& steps, const OutputShape& shape, int64_t start) {
  std::array<char, kRecordBufferSize> written;
  std::memcpy(written.data(), app.rawRecord.data(), static_cast<size_t>(shape.outputLength));
  ByteSeek(app.dataFileHandle, start);
  int length = ReadRecord(steps);
  int faultyField = 0;
  if (length >= 0) MakeFixRecord(steps, length, faultyField);
  std::memcpy(app.rawRecord.data(), written.data(), static_cast<size_t>(shape.outputLength));
}

}  // namespace

bool MakesFixInBlocks(const RecordSteps& steps) {
  return steps.variable && steps.recordDelimiter >= 0 && SuitsBlocks(steps, ShapeOf(steps));
}

BlockRun MakeFixRecordBlocks(const RecordRun& conversion, int64_t amount) {
  const RecordSteps& steps = conversion.steps;
  const OutputShape shape = ShapeOf(steps);
  const int64_t perBatch = std::max<int64_t>(1, kBlockBytes / shape.outputLength);
  DataBlock block;
  StartAt(block, BytePos(app.dataFileHandle));
  std::vector<int64_t> starts(static_cast<size_t>(perBatch + 1));
  BlockRun run;
  BlockWriter writer(shape, conversion);
  int64_t lastStart = -1;  // the last record written
  int64_t next = block.origin;
  const auto settle = [&] {
    if (lastStart >= 0) RestoreLastRecord(steps, shape, lastStart);
    ByteSeek(app.dataFileHandle, next);
  };
  while (run.records < amount) {
    if (block.end - block.begin < kRecordBufferSize && !block.ended) ReadOn(block);
    const int64_t wanted = std::min(perBatch, amount - run.records);
    char* out = writer.Room(static_cast<size_t>(wanted * shape.outputLength + kRoom));
    Batch batch = LayOutBatch(steps, shape, block, out, starts.data(), wanted);
    if (steps.translate) {
      auto* bytes = reinterpret_cast<unsigned char*>(out);
      TranslateRecordsInto(steps.table.bytes,
                           {.from = bytes,
                            .to = bytes,
                            .length = static_cast<size_t>(shape.dataLength),
                            .count = static_cast<size_t>(batch.records),
                            .fromStride = static_cast<size_t>(shape.outputLength),
                            .toStride = static_cast<size_t>(shape.outputLength)});
    }
    // The record that ends the data or holds the field too long is polled for as well.
    const int64_t polls = batch.records + (batch.end == Batch::More ? 0 : 1);
    bool keyWaiting = false;
    const int64_t taken = writer.Write(batch.records, polls, run, keyWaiting);
    if (taken > 0) lastStart = starts[taken - 1];
    next = starts[taken];
    if (keyWaiting) {
      settle();
      if (writer.StopsAtKey(run)) return run;
      // The records after the key are read again.
      StartAt(block, next);
      continue;
    }
    if (batch.end != Batch::More) {
      settle();
      int length = ReadRecord(steps);
      if (batch.end == Batch::DataEnded) {
        run.end = BlockRun::DataEnded;
        return run;
      }
      int faultyField = 0;
      if (length >= 0) MakeFixRecord(steps, length, faultyField);
      run.end = BlockRun::FieldTooLong;
      run.faultyField = batch.faultyField;
      return run;
    }
  }
  settle();
  return run;
}
