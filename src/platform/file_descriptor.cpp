/*
 * Wraps the open, read, write and close calls so that callers get a descriptor, a byte count or a
 * bool, with the cause of a failure in an IoFailure. Both open functions open without blocking and
 * switch the descriptor back before they return it. The two reads share one retry loop, while the
 * writes go on until all bytes are out or a call fails.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// O_NONBLOCK keeps open() from waiting on a FIFO or a device; reads and writes block again.
bool MakeBlocking(int fd) {
  // The present flags are read first so that the others, such as O_APPEND, survive the change.
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A read interrupted by a signal is tried again; any other failure is reported.
template <typename Call>
ssize_t ReadRetrying(Call call, IoFailure& failure) {
  for (;;) {
    ssize_t got = call();
    if (got >= 0) return got;
    if (errno != EINTR) {
      failure = SystemFailure(errno, IoStep::Read);
      return -1;
    }
  }
}

}  // namespace

int OpenOrdinaryFile(const std::string& name, IoFailure& failure) {
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    failure = SystemFailure(errno, IoStep::Open);
    return -1;
  }
  // The type is asked of the open descriptor, not of the name, so the file checked is the one that
  // will be read even if the name is replaced meanwhile.
  struct stat status;
  if (fstat(fd, &status) != 0 || !MakeBlocking(fd)) {
    // Taken before close(), which may change errno.
    failure = SystemFailure(errno, IoStep::Open);
    close(fd);
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    failure = {kIoNotFound, "Not an ordinary file"};
    close(fd);
    return -1;
  }
  return fd;
}

int OpenForWriting(const std::string& name, int flags, IoFailure& failure) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0 || !MakeBlocking(fd)) {
    failure = SystemFailure(errno, IoStep::Create);
    // When open() itself failed there is no descriptor to close; when only MakeBlocking failed
    // there is.
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

ssize_t ReadSome(int fd, char* data, size_t size, IoFailure& failure) {
  return ReadRetrying([&] { return read(fd, data, size); }, failure);
}

ssize_t ReadAt(int fd, char* data, size_t size, int64_t position, IoFailure& failure) {
  return ReadRetrying([&] { return pread(fd, data, size, position); }, failure);
}

bool WriteAll(int fd, const char* data, size_t size, IoFailure& failure) {
  // write() may take only a part: if 4 of 10 bytes go out, data moves on by 4 and size becomes 6.
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for it, which CodeFor turns into
      // kIoDiskWriteError for this step.
      failure = SystemFailure(put < 0 ? errno : EIO, IoStep::Write);
      return false;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

void WriteOrDrop(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

bool CloseDescriptor(int fd, IoFailure& failure) {
  // After EINTR the descriptor is gone on Linux: closing again could hit another file.
  if (close(fd) == 0 || errno == EINTR) return true;
  failure = SystemFailure(errno, IoStep::Close);
  return false;
}
