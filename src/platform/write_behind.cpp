/*
 * Moves a file's writes onto a second thread. Hand swaps the full buffer in and raises inFlight_;
 * Run writes it, stores any failure and lowers the flag; Settle waits for that and gives the
 * outcome back. mutex_ guards the flags and the stored failure, and each side has a condition
 * variable to wake it.
 */
#include "platform/write_behind.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/file_descriptor.h"

namespace {

// The writers alive, for FinishWritesBehind; kept past the static destructors, which close
// the files that still have one. Only the program's own thread touches it.
std::vector<WriteBehind*>& LiveWriters() {
  static auto* writers = new std::vector<WriteBehind*>;
  return *writers;
}

}  // namespace

// thread_ is the last member, so the mutex, the conditions and the flags exist before Run uses
// them.
WriteBehind::WriteBehind(int fd) : fd_(fd), thread_(&WriteBehind::Run, this) {
  LiveWriters().push_back(this);
}

WriteBehind::~WriteBehind() {
  std::vector<WriteBehind*>& writers = LiveWriters();
  writers.erase(std::find(writers.begin(), writers.end(), this));
  {
    std::unique_lock lock(mutex_);
    // Run looks at stopping_ first, so raising it before a handed buffer is written could drop
    // that buffer.
    writerWakes_.wait(lock, [&] { return !inFlight_; });
    stopping_ = true;
  }
  threadWakes_.notify_one();
  thread_.join();
}

void WriteBehind::Hand(std::vector<char>& buffer, size_t count) {
  {
    std::lock_guard lock(mutex_);
    std::swap(writing_, buffer);
    // The first swap gives back the still empty writing_, which this grows to the full size.
    buffer.resize(writing_.size());
    count_ = count;
    inFlight_ = true;
  }
  threadWakes_.notify_one();
  pending_ = count;
}

bool WriteBehind::Settle(IoFailure& failure) {
  Finish();
  pending_ = 0;
  std::lock_guard lock(mutex_);
  if (!failed_) return true;
  failed_ = false;
  failure = failure_;
  return false;
}

void WriteBehind::Finish() {
  std::unique_lock lock(mutex_);
  writerWakes_.wait(lock, [&] { return !inFlight_; });
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    threadWakes_.wait(lock, [&] { return stopping_ || inFlight_; });
    if (stopping_) return;
    lock.unlock();
    IoFailure failure;
    // Written without the lock: Hand changes writing_ and count_ only while nothing is in flight.
    bool written = WriteAll(fd_, writing_.data(), count_, failure);
    lock.lock();
    if (!written) {
      failed_ = true;
      failure_ = failure;
    }
    inFlight_ = false;
    writerWakes_.notify_one();
  }
}

void WriteBehindEnd::operator()(WriteBehind* behind) const { delete behind; }

void FinishWritesBehind() {
  for (WriteBehind* writer : LiveWriters()) writer->Finish();
}

bool ReserveSpace(int fd, size_t count, bool& supported) {
  const off_t offset = lseek(fd, 0, SEEK_CUR);
  rlimit limit;
  if (offset < 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0 ||
      (limit.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(offset) + count > limit.rlim_cur)) {
    return false;
  }
  // FALLOC_FL_KEEP_SIZE leaves the file's length alone, so space taken but not yet written does
  // not show as data.
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(count)) == 0) return true;
  if (errno == EOPNOTSUPP || errno == ENOSYS || errno == ENODEV) supported = false;
  return false;
}
