#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "platform/byte_blocks.h"
#include "platform/file_descriptor.h"
#include "platform/file_steps.h"
#include "platform/io_error.h"
#include "platform/line_count.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/write_behind.h"

namespace {

// One read a buffer, read on the scan's own thread: the bytes the system copied are still in
// the cache when the scan looks at them, where a reader thread's would have to cross cores.
constexpr size_t kReadBufferSize = 64 * 1024;
constexpr size_t kWriteBufferSize = 1024 * 1024;

bool CheckReading(TextFile& file, IoMode mode) {
  if (!CheckOpen(file, mode)) return false;
  if (!file.writing) return true;
  IoFail(mode, {kIoNotOpenForInput, "File not open for input"}, file.name);
  return false;
}

bool CheckWriting(TextFile& file, IoMode mode) {
  if (!CheckOpen(file, mode)) return false;
  if (file.writing) return true;
  IoFail(mode, {kIoNotOpenForOutput, "File not open for output"}, file.name);
  return false;
}

// Makes at least one unread byte available; false at the end of the file or after a failure,
// which also ends the reading.
bool Refill(TextFile& file, IoMode mode) {
  if (file.atEnd) return false;
  IoFailure failure;
  const int64_t at = file.bufferStart + static_cast<int64_t>(file.bufferLen);
  ssize_t got = ReadAt(file.fd, file.buffer.data(), file.buffer.size(), at, failure);
  file.bufferStart = at;
  file.bufferPos = 0;
  file.bufferLen = got > 0 ? static_cast<size_t>(got) : 0;
  if (got > 0) return true;
  file.atEnd = true;
  if (got < 0) IoFail(mode, failure, file.name);
  return false;
}

bool HasByte(TextFile& file, IoMode mode) {
  return file.bufferPos < file.bufferLen || Refill(file, mode);
}

// How many of the `count` bytes at `from` come before the first `byte`; all when none is.
size_t SpanBefore(const char* from, size_t count, char byte) {
  const void* at = std::memchr(from, byte, count);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - from) : count;
}

// The buffers handed to the thread that writes behind are written; false with the failure
// of one.
bool Settle(TextFile& file, IoFailure& failure) {
  return !file.behind || file.behind->Settle(failure);
}

// Writes what the buffer holds, after what was handed behind. Bytes that could not be written
// are dropped, so that a printer that refused them is not fed them again.
bool Flush(TextFile& file, IoFailure& failure) {
  bool written =
      Settle(file, failure) && WriteAll(file.fd, file.buffer.data(), file.bufferLen, failure);
  file.bufferLen = 0;
  return written;
}

// A buffer that takes no more: written behind, when the file may be and its space is taken
// now, while the next one is filled; else written now.
bool FlushFull(TextFile& file, IoFailure& failure) {
  if (!Settle(file, failure)) {
    file.bufferLen = 0;
    return false;
  }
  if (!file.writesBehind || file.bufferLen == 0 ||
      !ReserveSpace(file.fd, file.bufferLen, file.writesBehind)) {
    return Flush(file, failure);
  }
  if (!file.behind) file.behind.reset(new WriteBehind(file.fd));
  file.behind->Hand(file.buffer, file.bufferLen);
  file.bufferLen = 0;
  return true;
}

// Most writes fit the buffer: no system call and nothing that can fail. A write of a whole
// buffer or more goes out directly.
bool FitsBuffer(const TextFile& file, size_t count) {
  return file.deviceErrno == 0 && count <= file.buffer.size() - file.bufferLen &&
         count < file.buffer.size();
}

void Append(TextFile& file, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(file.buffer.data() + file.bufferLen, bytes.data(), bytes.size());
  file.bufferLen += bytes.size();
}

// A write that does not fit: what the buffer holds goes out first.
bool PutThrough(TextFile& file, std::string_view bytes, IoMode mode) {
  if (file.deviceErrno != 0) {
    IoFail(mode, SystemFailure(file.deviceErrno, IoStep::Write), file.name);
    return false;
  }
  IoFailure failure;
  if (!FlushFull(file, failure)) {
    IoFail(mode, failure, file.name);
    return false;
  }
  if (bytes.size() < file.buffer.size()) {
    Append(file, bytes);
    return true;
  }
  if (Settle(file, failure) && WriteAll(file.fd, bytes.data(), bytes.size(), failure)) return true;
  IoFail(mode, failure, file.name);
  return false;
}

bool Put(TextFile& file, std::string_view bytes, IoMode mode) {
  if (!FitsBuffer(file, bytes.size())) return PutThrough(file, bytes, mode);
  Append(file, bytes);
  return true;
}

bool PutBlanks(TextFile& file, size_t count, IoMode mode) {
  if (!FitsBuffer(file, count)) return PutThrough(file, std::string(count, ' '), mode);
  std::memset(file.buffer.data() + file.bufferLen, ' ', count);
  file.bufferLen += count;
  return true;
}

void WritePadded(TextFile& file, std::string_view text, int width, IoMode mode) {
  IoStart(mode);
  if (!CheckWriting(file, mode)) return;
  if (width > static_cast<int>(text.size()) &&
      !PutBlanks(file, static_cast<size_t>(width) - text.size(), mode)) {
    return;
  }
  Put(file, text, mode);
}

// A number as decimal text, without building a string.
template <typename Number>
void WriteNumber(TextFile& file, Number value, int width, IoMode mode) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  WritePadded(file, std::string_view(digits, static_cast<size_t>(end - digits)), width, mode);
}

bool CloseOpenFile(TextFile& file, IoFailure& failure) {
  bool ok = !file.writing || Flush(file, failure);
  if (ok && file.spooled) ok = PrinterSend(file, failure);
  IoFailure closing;
  if (!CloseDescriptor(file.fd, closing) && ok) {
    failure = closing;
    ok = false;
  }
  ResetKeepingName(file);
  return ok;
}

}  // namespace

bool TextIsOpen(const TextFile& file) { return file.fd >= 0; }

size_t TextPendingBytes(const TextFile& file) {
  if (!file.writing) return 0;
  return file.bufferLen + (file.behind ? file.behind->Pending() : 0);
}

void TextOpenRead(TextFile& file, const std::string& name, IoMode mode) {
  if (!OpenToRead(file, name, mode, CloseOpenFile)) return;
  file.buffer.resize(kReadBufferSize);
  if (Refill(file, mode)) file.unixLines = IsUnixText(file.buffer.data(), file.bufferLen);
}

void TextCreate(TextFile& file, const std::string& name, IoMode mode) {
  if (!PrepareOpen(file, name, mode, CloseOpenFile)) return;
  IoFailure failure;
  file.printer = name == kPrinterName;
  if (file.printer) {
    PrinterOpen(file, failure);
  } else {
    file.fd = OpenForWriting(name, O_TRUNC, failure);
  }
  if (file.fd < 0) {
    ResetKeepingName(file);
    IoFail(mode, failure, name);
    return;
  }
  file.writing = true;
  struct stat status;
  file.writesBehind = !file.printer && fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode);
  file.buffer.resize(kWriteBufferSize);
}

void TextClose(TextFile& file, IoMode mode) { CloseFile(file, mode, CloseOpenFile); }

namespace {

// Reads one line, handing its pieces to `keep`: up to CR, which is skipped with one LF after
// it, or in a Unix text up to LF, which is skipped; Ctrl+Z ends the file.
template <typename Keep>
void ReadLine(TextFile& file, IoMode mode, Keep keep) {
  const char lineEnd = file.unixLines ? '\n' : '\r';
  while (HasByte(file, mode)) {
    const char* begin = file.buffer.data() + file.bufferPos;
    size_t available = file.bufferLen - file.bufferPos;
    const void* end = std::memchr(begin, lineEnd, available);
    size_t span = end ? static_cast<size_t>(static_cast<const char*>(end) - begin) : available;
    span = SpanBefore(begin, span, kCtrlZ);
    keep(begin, span);
    file.bufferPos += span;
    if (span == available) continue;
    // A Ctrl+Z stays unread: the file ends there for every later read.
    if (begin[span] == kCtrlZ) break;
    ++file.bufferPos;
    if (!file.unixLines && HasByte(file, mode) && file.buffer[file.bufferPos] == '\n') {
      ++file.bufferPos;
    }
    break;
  }
}

}  // namespace

std::string TextReadLine(TextFile& file, size_t maxLength, IoMode mode) {
  IoStart(mode);
  std::string line;
  if (!CheckReading(file, mode)) return line;
  ReadLine(file, mode, [&](const char* bytes, size_t count) {
    if (line.size() < maxLength) line.append(bytes, std::min(count, maxLength - line.size()));
  });
  return line;
}

size_t TextReadLine(TextFile& file, char* buffer, size_t maxLength, IoMode mode) {
  IoStart(mode);
  size_t kept = 0;
  if (CheckReading(file, mode)) {
    ReadLine(file, mode, [&](const char* bytes, size_t count) {
      size_t taken = std::min(count, maxLength - kept);
      std::memcpy(buffer + kept, bytes, taken);
      kept += taken;
    });
  }
  buffer[kept] = 0;
  return kept;
}

// The usual lines: they end inside the buffer, before the buffer's next Ctrl+Z and NUL, and a
// DOS line's CR is not the buffer's last byte. Measures them up to the first other line, as
// many as `lengths` holds; the number measured.
size_t MeasureLinesInBuffer(TextFile& file, size_t maxLength, std::span<int32_t> lengths) {
  if (file.fd < 0 || file.writing || file.bufferPos >= file.bufferLen) return 0;
  const bool dos = !file.unixLines;
  const char lineEnd = dos ? '\r' : '\n';
  const char* bytes = file.buffer.data();
  size_t stop = dos ? file.bufferLen - 1 : file.bufferLen;
  const size_t room = file.buffer.size();
  const __m128i ends = _mm_set1_epi8(lineEnd);
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  size_t at = file.bufferPos;
  size_t measured = 0;
  const auto take = [&](size_t end) {
    lengths[measured++] = static_cast<int32_t>(std::min(end - at, maxLength));
    at = end + 1;
    if (dos && bytes[at] == '\n') ++at;
  };
  // Line ends, Ctrl+Z and NUL found 64 bytes at a time in one look, one mask for all the lines
  // there; the last bytes of the buffer, where a group would reach past it, by memchr.
  size_t base = at;
  while (measured < lengths.size() && at < stop && base < stop) {
    if (base + kGroup > room) {
      stop = at + std::min(SpanBefore(bytes + at, stop - at, kCtrlZ),
                           SpanBefore(bytes + at, stop - at, '\0'));
      const void* end = std::memchr(bytes + at, lineEnd, stop - at);
      if (!end) break;
      take(static_cast<size_t>(static_cast<const char*>(end) - bytes));
      base = at;
      continue;
    }
    uint64_t inside = FirstBits(static_cast<int>(stop - base));
    if (at > base) inside &= ~FirstBits(static_cast<int>(at - base));
    const uint64_t others =
        MatchesOfEitherInGroup(bytes + base, ctrlZ, _mm_setzero_si128()) & inside;
    if (others != 0) {
      stop = base + __builtin_ctzll(others);
      inside &= FirstBits(static_cast<int>(stop - base));
    }
    for (uint64_t mask = MatchesInGroup(bytes + base, ends) & inside;
         mask != 0 && measured < lengths.size();
         mask &= mask - 1) {
      take(base + __builtin_ctzll(mask));
    }
    base += kGroup;
  }
  file.bufferPos = at;
  return measured;
}

size_t TextMeasureLine(TextFile& file, size_t maxLength, IoMode mode) {
  IoStart(mode);
  int32_t length;
  if (MeasureLinesInBuffer(file, maxLength, {&length, 1})) return static_cast<size_t>(length);
  size_t kept = 0;
  bool cut = false;
  if (CheckReading(file, mode)) {
    ReadLine(file, mode, [&](const char* piece, size_t count) {
      if (cut) return;
      size_t taken = std::min(count, maxLength - kept);
      size_t nul = SpanBefore(piece, taken, '\0');
      cut = nul < taken;
      kept += cut ? nul : taken;
    });
  }
  return kept;
}

bool TextCountLines(TextFile& file, size_t maxLength, LineCount& count, IoMode mode) {
  IoStart(mode);
  const int64_t before = count.lines;
  CountLinesInGroups(file, maxLength, count);
  std::array<int32_t, kGroup> lengths;
  const size_t measured = MeasureLinesInBuffer(file, maxLength, lengths);
  for (size_t i = 0; i < measured; ++i) {
    count.longest = std::max(count.longest, static_cast<size_t>(lengths[i]));
  }
  count.lines += static_cast<int64_t>(measured);
  if (count.lines > before) return true;
  if (TextEof(file, mode)) return false;
  count.longest = std::max(count.longest, TextMeasureLine(file, maxLength, mode));
  ++count.lines;
  return true;
}

int TextReadChar(TextFile& file, IoMode mode) {
  IoStart(mode);
  if (!CheckReading(file, mode) || !HasByte(file, mode)) return kCtrlZ;
  return static_cast<unsigned char>(file.buffer[file.bufferPos++]);
}

bool TextEof(TextFile& file, IoMode mode) {
  IoStart(mode);
  if (!CheckReading(file, mode) || !HasByte(file, mode)) return true;
  return file.buffer[file.bufferPos] == kCtrlZ;
}

void TextWrite(TextFile& file, std::string_view text, int width, IoMode mode) {
  // A record that fits the buffer: one copy, and none of the checks of the general way.
  if (file.writing && TextIsOpen(file) && width <= static_cast<int>(text.size()) &&
      FitsBuffer(file, text.size())) {
    IoStart(mode);
    Append(file, text);
    return;
  }
  WritePadded(file, text, width, mode);
}

char* TextWriteRoom(TextFile& file, size_t count, IoMode mode) {
  IoStart(mode);
  if (!CheckWriting(file, mode) || file.deviceErrno != 0 || count >= file.buffer.size()) {
    return nullptr;
  }
  IoFailure failure;
  if (!FitsBuffer(file, count) && !FlushFull(file, failure)) {
    IoFail(mode, failure, file.name);
    return nullptr;
  }
  return file.buffer.data() + file.bufferLen;
}

void TextWriteFilled(TextFile& file, size_t count) { file.bufferLen += count; }

void TextWrite(TextFile& file, const char* text, int width, IoMode mode) {
  WritePadded(file, text, width, mode);
}

void TextWrite(TextFile& file, char c, int width, IoMode mode) {
  WritePadded(file, std::string_view(&c, 1), width, mode);
}

void TextWrite(TextFile& file, int value, int width, IoMode mode) {
  WriteNumber(file, value, width, mode);
}

void TextWrite(TextFile& file, int64_t value, int width, IoMode mode) {
  WriteNumber(file, value, width, mode);
}

void TextWriteLine(TextFile& file, IoMode mode) {
  IoStart(mode);
  if (!CheckWriting(file, mode) || !Put(file, "\r\n", mode)) return;
  // A printer device gets each line at once, so that a refusal shows at the line it hits.
  IoFailure failure;
  if (file.printer && !file.spooled && !Flush(file, failure)) IoFail(mode, failure, file.name);
}
