#include "convert/record_blocks.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "convert/byte_table.h"
#include "convert/output_tally.h"
#include "platform/platform.h"
#include "session/app_state.h"

namespace {

constexpr int64_t kBlockBytes = 128 * 1024;

// Every record of a run is read and written at the same lengths.
// The data kept of a record is its bytes, less the line end a running number takes the place
// of; CR LF follows after a running number, or for records without one.
struct RecordShape : OutputShape {
  int readLength = 0;
};

RecordShape ShapeOf(const RecordSteps& steps) {
  RecordShape shape;
  const bool number = steps.appendRunningNumber;
  const int kept = number && steps.lineEnd ? std::max(0, steps.readLength - steps.lineEndLength)
                                           : steps.readLength;
  static_cast<OutputShape&>(shape) = OutputShapeOf(kept, number, number || !steps.lineEnd);
  shape.readLength = steps.readLength;
  return shape;
}

// NUL bytes become the blank, then every byte goes through the mode's table, in one lookup.
ByteTable RecordTable(const RecordSteps& steps) {
  return steps.translate ? steps.table.bytes : NulAsBlankTable(steps.blank);
}

}  // namespace

BlockWriter::BlockWriter(const OutputShape& shape, const RecordRun& conversion)
    : shape_(shape),
      ebcdicDigits_(conversion.steps.ebcdicDigits),
      numbers_(conversion.numbers),
      progress_(conversion.progress),
      runningNumber_(app.runningNumber) {}

char* BlockWriter::Room(size_t bytes) {
  out_ = room_.Take(bytes);
  return out_;
}

int64_t BlockWriter::Write(int64_t records, int64_t polls, BlockRun& run, bool& keyWaiting) {
  int64_t taken = 0;
  for (; taken < polls; ++taken) {
    if (!answered_ && ConsoleKeyPressed()) {
      keyWaiting = true;
      break;
    }
    answered_ = false;
    if (taken == records) break;
    char* to = out_ + taken * shape_.outputLength + shape_.dataLength;
    if (shape_.runningNumber) {
      const RunningNumberText& number = RunningNumberFor(numbers_, runningNumber_, ebcdicDigits_);
      std::memcpy(to, number.data(), number.size());
      to += number.size();
    }
    if (shape_.crLf) {
      to[0] = '\r';
      to[1] = '\n';
    }
    ShowProgress(progress_, run.records + taken + 1);
    runningNumber_ = static_cast<int32_t>(static_cast<uint32_t>(runningNumber_) + 1);
  }
  app.runningNumber = runningNumber_;
  run.records += taken;
  if (taken == 0) return 0;
  const int length = shape_.outputLength;
  room_.Write(static_cast<size_t>(taken * length));
  TallyRecords(taken, length);
  std::memcpy(app.rawRecord.data(), out_ + (taken - 1) * length, static_cast<size_t>(length));
  return taken;
}

bool BlockWriter::StopsAtKey(BlockRun& run) {
  if (StopAsked(progress_, app.outputFileName)) {
    run.end = BlockRun::Stopped;
    return true;
  }
  answered_ = true;
  return false;
}

OutputShape OutputShapeOf(int dataLength, bool runningNumber, bool crLf) {
  return {.dataLength = dataLength,
          .runningNumber = runningNumber,
          .crLf = crLf,
          .outputLength = dataLength + (runningNumber ? kRunningNumberLength : 0) + (crLf ? 2 : 0)};
}

bool SuitsBlocks(const RecordSteps& steps, const OutputShape& shape) {
  return steps.insert == InsertPlace::None && shape.outputLength <= kRecordBufferSize;
}

bool ConvertsInBlocks(const RecordSteps& steps) {
  return !steps.variable && steps.readLength > 0 && (!steps.translate || steps.blankInTable) &&
         SuitsBlocks(steps, ShapeOf(steps));
}

BlockRun ConvertRecordBlocks(const RecordRun& conversion, int64_t amount) {
  const RecordSteps& steps = conversion.steps;
  const RecordShape shape = ShapeOf(steps);
  const ByteTable table = RecordTable(steps);
  const int64_t length = shape.readLength;
  const int64_t perBlock = std::max<int64_t>(1, kBlockBytes / length);
  BlockRun run;
  BlockWriter writer(shape, conversion);
  while (run.records < amount) {
    const int64_t start = BytePos(app.dataFileHandle);
    const int64_t wanted = std::min(perBlock, amount - run.records);
    const std::span<const char> in = ByteReadRecords(app.dataFileHandle, length, wanted);
    const int64_t whole = static_cast<int64_t>(in.size()) / length;
    // Less than a record: the data end with it, and it is polled for as a record is.
    const bool ended = whole == 0;
    const RecordRuns runs{.from = reinterpret_cast<const unsigned char*>(in.data()),
                          .to = reinterpret_cast<unsigned char*>(
                              writer.Room(static_cast<size_t>(whole * shape.outputLength))),
                          .length = static_cast<size_t>(shape.dataLength),
                          .count = static_cast<size_t>(whole),
                          .fromStride = static_cast<size_t>(length),
                          .toStride = static_cast<size_t>(shape.outputLength)};
    TranslateRecordsInto(table, runs);
    bool keyWaiting = false;
    const int64_t taken = writer.Write(whole, ended ? 1 : whole, run, keyWaiting);
    if (taken > 0) app.nextPosition = start + taken * length;
    if (keyWaiting) {
      // The records after the key are read again.
      ByteSeek(app.dataFileHandle, start + taken * length);
      if (writer.StopsAtKey(run)) return run;
      continue;
    }
    if (ended) {
      // What there is of the record that ends the data stays in rawRecord, as read.
      std::copy(in.begin(), in.end(), app.rawRecord.data());
      run.end = BlockRun::DataEnded;
      return run;
    }
  }
  return run;
}
