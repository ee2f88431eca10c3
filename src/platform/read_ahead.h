// The blocks of a file that follow the one its reader works on, read meanwhile by a thread of
// their own: a few blocks, in file order, from an offset on.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/io_error.h"

class ReadAhead {
 public:
  // Blocks of `blockSize` bytes; the thread starts with the first Restart.
  ReadAhead(int fd, size_t blockSize);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Drops what was read ahead and reads on from `offset`.
  void Restart(int64_t offset);
  // Drops what was read ahead and reads no more.
  void Stop();
  // The next block starts at `offset`.
  bool Holds(int64_t offset) const { return reading_ && next_ == offset; }
  // The next block, waited for, swapped into `buffer` (whose bytes the thread may then
  // overwrite): its byte count, 0 at the end of the file, -1 with `failure` when the read
  // failed. A block beyond what the file holds now (it shrank) is cut where the file ends, as
  // a read now would be. After the end or a failure nothing more is read ahead.
  ssize_t Take(std::vector<char>& buffer, IoFailure& failure);

 private:
  struct Block {
    std::vector<char> bytes;
    int64_t offset;
    ssize_t got;
    IoFailure failure;
  };

  // Under the mutex: the blocks read ahead, and any read in progress, are dropped; the thread
  // reads on from `readAt` (-1: nothing).
  void DropReady(int64_t readAt);
  void Run();

  const int fd_;
  const size_t blockSize_;
  // Only the caller's: whether a stream runs and where its next block starts.
  bool reading_ = false;
  int64_t next_ = 0;

  std::mutex mutex_;
  std::condition_variable threadWakes_;
  std::condition_variable callerWakes_;
  std::deque<Block> ready_;
  std::atomic<size_t> readyCount_ = 0;  // ready_.size(), for the caller to wait on awake
  std::vector<std::vector<char>> free_;
  int64_t readAt_ = -1;      // the thread's next offset; -1 while it has nothing to read
  uint64_t generation_ = 0;  // a read begun under an older one is dropped
  bool threadAsleep_ = false;
  bool callerWaits_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// The block at `offset` into `buffer`: taken from `ahead` when it reads there, else read now.
// A whole block read now at `wholeReadEnd`, where the last one read now ended, starts reading
// ahead after it when much of the file follows. The byte count, 0 at the end of the file, -1
// with `failure`.
ssize_t ReadBlock(int fd,
                  ReadAheadThread& ahead,
                  std::vector<char>& buffer,
                  int64_t offset,
                  int64_t& wholeReadEnd,
                  IoFailure& failure);
