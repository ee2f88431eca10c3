#include "convert/record_blocks.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "convert/byte_table.h"
#include "convert/output_tally.h"
#include "platform/platform.h"
#include "session/app_state.h"

namespace {

constexpr int64_t kBlockBytes = 128 * 1024;

// Every record of a run is read and written at the same lengths.
struct RecordShape {
  int readLength = 0;
  int dataLength = 0;  // the bytes kept: a running number takes the place of the line end
  bool runningNumber = false;
  bool crLf = false;  // CR LF follows: after a running number, or for records without one
  int outputLength = 0;
};

RecordShape ShapeOf(const RecordSteps& steps) {
  RecordShape shape;
  shape.readLength = steps.readLength;
  shape.runningNumber = steps.appendRunningNumber;
  shape.dataLength = shape.runningNumber && steps.lineEnd
                         ? std::max(0, steps.readLength - steps.lineEndLength)
                         : steps.readLength;
  shape.crLf = shape.runningNumber || !steps.lineEnd;
  shape.outputLength =
      shape.dataLength + (shape.runningNumber ? kRunningNumberLength : 0) + (shape.crLf ? 2 : 0);
  return shape;
}

// NUL bytes become the blank, then every byte goes through the mode's table, in one lookup.
ByteTable RecordTable(const RecordSteps& steps) {
  return steps.translate ? steps.table.bytes : NulAsBlankTable(steps.blank);
}

}  // namespace

void HandOverRecords(const char* out, int64_t count, int length) {
  if (count == 0) return;
  TextWrite(app.sharedText, std::string_view(out, count * length));
  TallyRecords(count, length);
  std::memcpy(app.rawRecord.data(), out + (count - 1) * length, static_cast<size_t>(length));
}

bool ConvertsInBlocks(const RecordSteps& steps) {
  return !steps.variable && steps.insert == InsertPlace::None && steps.readLength > 0 &&
         (!steps.translate || steps.blankInTable) &&
         ShapeOf(steps).outputLength <= kRecordBufferSize;
}

BlockRun ConvertRecordBlocks(const RecordSteps& steps,
                             RunningNumberCounter& numbers,
                             Progress& progress,
                             int64_t amount) {
  const RecordShape shape = ShapeOf(steps);
  const ByteTable table = RecordTable(steps);
  const int64_t length = shape.readLength;
  const int64_t perBlock = std::max<int64_t>(1, kBlockBytes / length);
  std::vector<unsigned char> in(static_cast<size_t>(perBlock * length));
  std::vector<char> out(static_cast<size_t>(perBlock * shape.outputLength));
  BlockRun run;
  int32_t runningNumber = app.runningNumber;
  // A key was answered without stopping: its record goes on without another poll.
  bool answered = false;
  while (run.records < amount) {
    const int64_t start = BytePos(app.dataFileHandle);
    const int64_t wanted = std::min(perBlock, amount - run.records);
    const int64_t got = ByteRead(app.dataFileHandle, in.data(), wanted * length);
    const int64_t whole = got / length;
    const RecordRuns runs{.from = in.data(),
                          .to = reinterpret_cast<unsigned char*>(out.data()),
                          .length = static_cast<size_t>(shape.dataLength),
                          .count = static_cast<size_t>(whole),
                          .fromStride = static_cast<size_t>(length),
                          .toStride = static_cast<size_t>(shape.outputLength)};
    TranslateRecordsInto(table, runs);
    int64_t taken = 0;
    bool keyWaiting = false;
    for (; taken < wanted; ++taken) {
      if (!answered && ConsoleKeyPressed()) {
        keyWaiting = true;
        break;
      }
      answered = false;
      if (taken == whole) break;
      char* to = out.data() + taken * shape.outputLength + shape.dataLength;
      if (shape.runningNumber) {
        const RunningNumberText& number =
            RunningNumberFor(numbers, runningNumber, steps.ebcdicDigits);
        to = std::copy(number.begin(), number.end(), to);
      }
      if (shape.crLf) {
        *to++ = '\r';
        *to++ = '\n';
      }
      ShowProgress(progress, run.records + taken + 1);
      runningNumber = static_cast<int32_t>(static_cast<uint32_t>(runningNumber) + 1);
    }
    HandOverRecords(out.data(), taken, shape.outputLength);
    app.runningNumber = runningNumber;
    if (taken > 0) app.nextPosition = start + taken * length;
    run.records += taken;
    if (keyWaiting) {
      // The records after the key are read again.
      ByteSeek(app.dataFileHandle, start + taken * length);
      if (StopAsked(progress, app.outputFileName)) {
        run.end = BlockRun::Stopped;
        return run;
      }
      answered = true;
      continue;
    }
    if (taken < wanted) {
      // What there is of the record that ends the data stays in rawRecord, as read.
      std::memcpy(app.rawRecord.data(), in.data() + whole * length, got - whole * length);
      run.end = BlockRun::DataEnded;
      return run;
    }
  }
  return run;
}
