#include "structure/run_records.h"

#include <cstring>

#include "platform/platform.h"

namespace {

constexpr size_t kReadBlock = 64 * 1024;
// The vector loads may read this far past the last byte read.
constexpr size_t kOverread = 16;

}  // namespace

RunRecords::RunRecords(int recordDelimiter)
    : buffer_(kRecordBufferSize + kReadBlock + kOverread),
      recordDelimiter_(recordDelimiter),
      unixLines_(app.unixLines && recordDelimiter == '\n') {
  ByteSeek(app.dataFileHandle, app.nextPosition);
}

RunRecords::~RunRecords() {
  CopyPendingRaw();
  ByteSeek(app.dataFileHandle, app.nextPosition);
}

void RunRecords::CopyRaw(const RunRecord& record) {
  // A shorter read leaves the bytes after it as the record before wrote them.
  if (record.got < kFirstPart) CopyPendingRaw();
  std::memcpy(app.rawRecord.data(), record.bytes, record.got);
  pendingRaw_ = nullptr;
}

void RunRecords::CopyPendingRaw() {
  if (pendingRaw_) std::memcpy(app.rawRecord.data(), pendingRaw_, kFirstPart);
  pendingRaw_ = nullptr;
}

// Every record is taken whole from the buffer: the bytes left are moved to its front and at
// least a record buffer's worth follows them, unless the file ends first.
void RunRecords::Refill() {
  CopyPendingRaw();
  const size_t left = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, left);
  begin_ = 0;
  end_ = left;
  while (end_ < kRecordBufferSize && !atEnd_) {
    int64_t got = ByteRead(app.dataFileHandle, buffer_.data() + end_, kReadBlock);
    end_ += static_cast<size_t>(got);
    atEnd_ = got < static_cast<int64_t>(kReadBlock);
  }
}
