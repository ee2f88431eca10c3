#include "platform/read_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/file_descriptor.h"

namespace {

// Blocks held ahead of the caller's; the thread, once they are all read, sleeps until half of
// them are taken, so that it is not woken for every block.
constexpr size_t kBlocksAhead = 8;
constexpr size_t kWakeWhenFree = kBlocksAhead / 2;
// A block comes within tens of microseconds: the caller waits that long awake, since going to
// sleep and being woken for each block would cost more.
constexpr int kAwakeChecks = 4000;
// Reading ahead pays for a long rest of the file only: on a few MiB, starting the thread and
// filling its blocks costs about what it saves.
constexpr int64_t kWorthReadingAhead = 8 << 20;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

ReadAhead::ReadAhead(int fd, size_t blockSize) : fd_(fd), blockSize_(blockSize) {}

ReadAhead::~ReadAhead() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  threadWakes_.notify_one();
  thread_.join();
}

void ReadAhead::Restart(int64_t offset) {
  {
    std::lock_guard lock(mutex_);
    DropReady(offset);
    if (!thread_.joinable()) {
      free_.resize(kBlocksAhead, std::vector<char>(blockSize_));
      thread_ = std::thread(&ReadAhead::Run, this);
    }
  }
  threadWakes_.notify_one();
  reading_ = true;
  next_ = offset;
}

void ReadAhead::Stop() {
  if (!reading_) return;
  reading_ = false;
  std::lock_guard lock(mutex_);
  DropReady(-1);
}

void ReadAhead::DropReady(int64_t readAt) {
  ++generation_;
  for (Block& block : ready_) free_.push_back(std::move(block.bytes));
  ready_.clear();
  readyCount_.store(0, std::memory_order_relaxed);
  readAt_ = readAt;
}

ssize_t ReadAhead::Take(std::vector<char>& buffer, IoFailure& failure) {
  Block block;
  for (int check = 0; check < kAwakeChecks && readyCount_.load(std::memory_order_acquire) == 0;
       ++check) {
    Pause();
  }
  {
    std::unique_lock lock(mutex_);
    callerWaits_ = true;
    callerWakes_.wait(lock, [&] { return !ready_.empty(); });
    callerWaits_ = false;
    block = std::move(ready_.front());
    ready_.pop_front();
    readyCount_.store(ready_.size(), std::memory_order_relaxed);
    std::swap(buffer, block.bytes);
    free_.push_back(std::move(block.bytes));
    if (threadAsleep_ && free_.size() >= kWakeWhenFree) threadWakes_.notify_one();
  }
  ssize_t got = block.got;
  struct stat status;
  if (got > 0 && fstat(fd_, &status) == 0 && status.st_size < block.offset + got) {
    got = static_cast<ssize_t>(std::max<int64_t>(status.st_size - block.offset, 0));
  }
  if (got != block.got || got <= 0) Stop();
  if (got < 0) failure = block.failure;
  next_ += std::max<ssize_t>(got, 0);
  return got;
}

void ReadAhead::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    threadAsleep_ = true;
    threadWakes_.wait(lock, [&] {
      return stopping_ || (readAt_ >= 0 && free_.size() >= (ready_.empty() ? 1 : kWakeWhenFree));
    });
    threadAsleep_ = false;
    if (stopping_) return;
    while (readAt_ >= 0 && !free_.empty() && !stopping_) {
      std::vector<char> bytes = std::move(free_.back());
      free_.pop_back();
      const int64_t offset = readAt_;
      const uint64_t generation = generation_;
      lock.unlock();
      IoFailure failure;
      ssize_t got = ReadAt(fd_, bytes.data(), bytes.size(), offset, failure);
      lock.lock();
      if (generation != generation_) {
        free_.push_back(std::move(bytes));
        continue;
      }
      ready_.push_back({std::move(bytes), offset, got, failure});
      readyCount_.store(ready_.size(), std::memory_order_release);
      readAt_ = got > 0 ? offset + got : -1;
      if (callerWaits_) callerWakes_.notify_one();
    }
  }
}

void ReadAheadEnd::operator()(ReadAhead* ahead) const { delete ahead; }

ssize_t ReadBlock(int fd,
                  ReadAheadThread& ahead,
                  std::vector<char>& buffer,
                  int64_t offset,
                  int64_t& wholeReadEnd,
                  IoFailure& failure) {
  if (ahead && ahead->Holds(offset)) return ahead->Take(buffer, failure);
  if (ahead) ahead->Stop();
  // The block asked for is read now, so that the caller never waits for the thread to start.
  const ssize_t got = ReadAt(fd, buffer.data(), buffer.size(), offset, failure);
  const bool whole = got == static_cast<ssize_t>(buffer.size());
  struct stat status;
  if (whole && offset == wholeReadEnd && fstat(fd, &status) == 0 &&
      status.st_size - (offset + got) >= kWorthReadingAhead) {
    if (!ahead) ahead.reset(new ReadAhead(fd, buffer.size()));
    ahead->Restart(offset + got);
  }
  wholeReadEnd = whole ? offset + got : -1;
  return got;
}
