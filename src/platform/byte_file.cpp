#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_descriptor.h"
#include "platform/file_steps.h"
#include "platform/io_error.h"
#include "platform/platform.h"
#include "platform/read_ahead.h"

namespace {

constexpr size_t kBufferSize = 64 * 1024;
// Larger reads go straight into the caller's memory.
constexpr int64_t kLargestRead = int64_t{1} << 30;

bool CloseOpenFile(ByteFile& file, IoFailure& failure) {
  file.ahead.reset();
  bool ok = CloseDescriptor(file.fd, failure);
  ResetKeepingName(file);
  return ok;
}

// The bytes from `position` on that the buffer holds, none when it does not reach there.
int64_t Buffered(const ByteFile& file) {
  int64_t offset = file.position - file.bufferStart;
  if (offset < 0 || offset >= static_cast<int64_t>(file.bufferLen)) return 0;
  return static_cast<int64_t>(file.bufferLen) - offset;
}

// The buffer and the block next to it change places when the position is in that block and
// the file still holds all of it.
bool StepIntoOther(ByteFile& file) {
  if (file.position < file.otherStart ||
      file.position >= file.otherStart + static_cast<int64_t>(file.otherLen)) {
    return false;
  }
  struct stat status;
  if (fstat(file.fd, &status) != 0 ||
      status.st_size < file.otherStart + static_cast<int64_t>(file.otherLen)) {
    file.otherLen = 0;
    return false;
  }
  std::swap(file.buffer, file.other);
  std::swap(file.bufferStart, file.otherStart);
  std::swap(file.bufferLen, file.otherLen);
  return true;
}

// Before the block at the position is read into the buffer: the buffer's block is kept as the
// other when the new one follows it.
void KeepBufferNextTo(ByteFile& file) {
  if (file.bufferLen == 0 ||
      file.position != file.bufferStart + static_cast<int64_t>(file.bufferLen)) {
    file.otherLen = 0;
    return;
  }
  if (file.other.empty()) file.other.resize(kBufferSize);
  std::swap(file.buffer, file.other);
  file.otherStart = file.bufferStart;
  file.otherLen = file.bufferLen;
}

// A read at the position goes on from the one before: its blocks are read ahead.
bool ReadsOn(const ByteFile& file) {
  return file.position == file.wholeReadEnd || (file.ahead && file.ahead->Holds(file.position));
}

// The block at the position, read into the buffer: its byte count, 0 at the end of the file,
// -1 with `failure`.
ssize_t ReadIntoBuffer(ByteFile& file, IoFailure& failure) {
  KeepBufferNextTo(file);
  const ssize_t got =
      ReadBlock(file.fd, file.ahead, file.buffer, file.position, file.wholeReadEnd, failure);
  file.bufferStart = file.position;
  file.bufferLen = got > 0 ? static_cast<size_t>(got) : 0;
  return got;
}

}  // namespace

bool ByteIsOpen(const ByteFile& file) { return file.fd >= 0; }

void ByteOpen(ByteFile& file, const std::string& name, IoMode mode) {
  if (!OpenToRead(file, name, mode, CloseOpenFile)) return;
  file.size = ByteSize(file, mode);
  file.buffer.resize(kBufferSize);
}

int64_t ByteRead(ByteFile& file, void* buffer, int64_t count, IoMode mode) {
  IoStart(mode);
  if (!CheckOpen(file, mode)) return 0;
  if (count < 0) {
    IoFail(mode, SystemFailure(EINVAL, IoStep::Read), file.name);
    return 0;
  }
  char* out = static_cast<char*>(buffer);
  // A record within the buffer: one copy.
  if (count > 0 && count <= Buffered(file)) {
    std::memcpy(out, file.buffer.data() + (file.position - file.bufferStart), count);
    file.position += count;
    return count;
  }
  int64_t done = 0;
  while (done < count) {
    int64_t wanted = count - done;
    if (int64_t buffered = Buffered(file)) {
      int64_t n = std::min(wanted, buffered);
      std::memcpy(out + done, file.buffer.data() + (file.position - file.bufferStart), n);
      file.position += n;
      done += n;
      continue;
    }
    if (StepIntoOther(file)) continue;
    IoFailure failure;
    ssize_t got;
    if (wanted >= static_cast<int64_t>(kBufferSize) && !ReadsOn(file)) {
      if (file.ahead) file.ahead->Stop();
      const int64_t asked = std::min(wanted, kLargestRead);
      got = ReadAt(file.fd, out + done, asked, file.position, failure);
      file.wholeReadEnd = got == asked ? file.position + got : -1;
    } else {
      got = ReadIntoBuffer(file, failure);
      if (got > 0) continue;
    }
    if (got < 0) IoFail(mode, failure, file.name);
    if (got <= 0) break;
    file.position += got;
    done += got;
  }
  return done;
}

std::span<const char> ByteReadRecords(ByteFile& file, int64_t length, int64_t count, IoMode mode) {
  IoStart(mode);
  if (!CheckOpen(file, mode) || length <= 0 || count <= 0) return {};
  if (Buffered(file) == 0 && !StepIntoOther(file)) {
    IoFailure failure;
    if (ReadIntoBuffer(file, failure) < 0) {
      IoFail(mode, failure, file.name);
      return {};
    }
  }
  const int64_t buffered = Buffered(file);
  if (buffered < length) {
    file.stitched.resize(static_cast<size_t>(length));
    return {file.stitched.data(),
            static_cast<size_t>(ByteRead(file, file.stitched.data(), length, mode))};
  }
  const int64_t bytes = std::min(count, buffered / length) * length;
  const char* from = file.buffer.data() + (file.position - file.bufferStart);
  file.position += bytes;
  return {from, static_cast<size_t>(bytes)};
}

void ByteSeek(ByteFile& file, int64_t position, IoMode mode) {
  IoStart(mode);
  if (!CheckOpen(file, mode)) return;
  if (position < 0) {
    IoFail(mode, SystemFailure(EINVAL, IoStep::Read), file.name);
    return;
  }
  file.position = position;
}

int64_t BytePos(ByteFile& file, IoMode mode) {
  IoStart(mode);
  if (!CheckOpen(file, mode)) return 0;
  return file.position;
}

int64_t ByteSize(ByteFile& file, IoMode mode) {
  IoStart(mode);
  if (!CheckOpen(file, mode)) return 0;
  struct stat status;
  if (fstat(file.fd, &status) != 0) {
    IoFail(mode, SystemFailure(errno, IoStep::Read), file.name);
    return 0;
  }
  file.size = status.st_size;
  return file.size;
}

void ByteClose(ByteFile& file, IoMode mode) { CloseFile(file, mode, CloseOpenFile); }
