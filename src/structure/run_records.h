// The records of a structure run, read from the data file in large blocks and handed out where
// they lie in the block. Records are found as reading each one into rawRecord would find them:
// a first part of 256 bytes, the rest of the 2000 only when its delimiter is not among them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/byte_blocks.h"
#include "session/app_state.h"

struct RunRecord {
  const char* bytes = nullptr;
  int length = 0;  // bytes before the delimiter (a Unix line with its LF), or all bytes read
                   // when none is the delimiter
  int got = 0;     // bytes a read into rawRecord would get; 0 once the file has no more
};

class RunRecords {
 public:
  // From nextPosition on, with the record delimiter's byte (-1: none).
  explicit RunRecords(int recordDelimiter);
  // Leaves rawRecord as the reads of every record into it would, the data file at nextPosition.
  ~RunRecords();
  RunRecords(const RunRecords&) = delete;
  RunRecords& operator=(const RunRecords&) = delete;

  // The record at nextPosition; nextPosition moves past it.
  RunRecord Next() {
    if (end_ - begin_ < kRecordBufferSize && !atEnd_) Refill();
    RunRecord record;
    record.bytes = buffer_.data() + begin_;
    const int window = static_cast<int>(std::min<size_t>(kRecordBufferSize, end_ - begin_));
    const int firstPart = std::min(kFirstPart, window);
    const auto room = static_cast<int>(buffer_.size() - begin_);
    const int delimiter = FindByteInBlocks(record.bytes, 0, window, recordDelimiter_, room);
    record.length = delimiter < 0 ? window : delimiter;
    record.got = record.length < firstPart || firstPart < kFirstPart ? firstPart : window;
    KeepRaw(record);
    const bool delimited = record.length < record.got;
    const int taken = delimited ? record.length + 1 : record.got;
    begin_ += taken;
    app.nextPosition += taken;
    // The last byte of a line is its CR, which the fields leave out; a Unix line's is its LF.
    if (delimited && unixLines_) ++record.length;
    return record;
  }

 private:
  static constexpr int kFirstPart = 256;

  // Most records leave only their first part, and only the last one's counts: it is copied
  // when the block moves on.
  void KeepRaw(const RunRecord& record) {
    if (record.got == kFirstPart) {
      pendingRaw_ = record.bytes;
    } else if (record.got > 0) {
      CopyRaw(record);
    }
  }
  void CopyRaw(const RunRecord& record);
  void CopyPendingRaw();
  void Refill();

  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  int recordDelimiter_;
  bool unixLines_;
  const char* pendingRaw_ = nullptr;
};
