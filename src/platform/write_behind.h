// A file's full buffer written by a thread of its own while the writer fills the next one. One
// buffer at a time is in flight; the writer takes its outcome at the next buffer or at the
// close. Its space is taken before it is handed (ReserveSpace), so that a full disk or a file
// size limit stops the run at the write it fails, as a write of the writer's own would.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/io_error.h"

class WriteBehind {
 public:
  explicit WriteBehind(int fd);
  // Waits for the write in flight.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Writes the first `count` bytes of `buffer`, which is swapped with a buffer of its size
  // that is free; none may be in flight (Settle first).
  void Hand(std::vector<char>& buffer, size_t count);
  // Waits for the write in flight: false with its failure when it failed.
  bool Settle(IoFailure& failure);
  // The bytes handed and not yet settled.
  size_t Pending() const { return pending_; }
  // Waits until no write is in flight, keeping its outcome for Settle.
  void Finish();

 private:
  void Run();

  const int fd_;
  size_t pending_ = 0;  // only the caller's

  std::mutex mutex_;
  std::condition_variable threadWakes_;
  std::condition_variable writerWakes_;
  std::vector<char> writing_;
  std::vector<char> spare_;
  size_t count_ = 0;
  bool inFlight_ = false;
  bool stopping_ = false;
  bool failed_ = false;
  IoFailure failure_;
  std::thread thread_;
};

// Waits for the writes in flight of every file: what the files hold on disk is then all they
// were handed. The fatal paths call it before they describe what a failure left behind.
void FinishWritesBehind();

// Takes the space that `count` bytes written behind at the file's offset will fill, so that a
// full disk or a file size limit fails now, as a write now would; false when it cannot be
// taken. Sets `supported` false for a file whose system takes no space ahead.
bool ReserveSpace(int fd, size_t count, bool& supported);
