/*
 * Works out the record layout once, then reads record after record from the file position into
 * app.rawRecord. CurrentLayout comes first and its result goes into each NextDataRecord call;
 * AllDataWritten then judges the run by the count and the early flag. The views handed out point
 * into rawRecord, so each must be used before the next read.
 */
#include "convert/csv_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "convert/csv_fields.h"
#include "convert/run_end.h"
#include "datafile/record_format.h"
#include "session/app_state.h"
#include "session/mode_words.h"

DataLayout CurrentLayout() {
  DataLayout layout;
  layout.variable = RecordsAreVariable();
  layout.recordDelimiter = DelimiterByte(app.recordDelimiter);
  // At least 1, so that a fixed read moves the file position on, and no more than the buffer
  // holds.
  layout.readLength = std::clamp(app.recLength, 1, kRecordBufferSize);
  layout.dataLength = layout.readLength;
  if (app.CrLfFlag == crlf_flag::kYes)
    layout.dataLength = std::max(0, layout.dataLength - LineEndLength());
  if (app.fieldDelimiter != " ") layout.fieldDelimiter = DelimiterByte(app.fieldDelimiter);
  if (app.textDelimiter != " ") layout.textDelimiter = DelimiterByte(app.textDelimiter);
  // A field delimiter takes precedence over a loaded structure.
  layout.structure = layout.fieldDelimiter < 0 && HasStructureFields();
  return layout;
}

namespace {

// The record at the file position, as NextDataRecord says; nothing when the file has shrunk.
std::optional<std::string_view> ReadData(const DataLayout& layout) {
  char* raw = app.rawRecord.data();
  ByteFile& file = app.dataFileHandle;
  // A short read at the recorded end of the file is just the last record; only one that stops
  // before it means shrinking.
  auto shrunk = [&](int64_t got, int64_t asked) {
    return got < asked && BytePos(file) < app.dataFileSize;
  };
  if (!layout.variable) {
    int64_t got = ByteRead(file, raw, layout.readLength);
    if (shrunk(got, layout.readLength)) return std::nullopt;
    return std::string_view(raw, static_cast<size_t>(std::min<int64_t>(got, layout.dataLength)));
  }
  int64_t start = BytePos(file);
  auto got = static_cast<size_t>(ByteRead(file, raw, kRecordBufferSize));
  const void* end =
      layout.recordDelimiter < 0 ? nullptr : std::memchr(raw, layout.recordDelimiter, got);
  if (!end && shrunk(static_cast<int64_t>(got), kRecordBufferSize)) return std::nullopt;
  if (!end) return std::string_view(raw, got);
  size_t length = static_cast<size_t>(static_cast<const char*>(end) - raw);
  // The read ran past this record, so the position goes back: start 100 and length 30 give 131,
  // just after the delimiter.
  ByteSeek(file, start + static_cast<int64_t>(length) + 1);
  // Shortened only after the seek, which needs the length with the CR.
  if (layout.recordDelimiter == '\n' && length > 0 && raw[length - 1] == '\r') --length;
  return std::string_view(raw, length);
}

bool DataEnded() {
  int64_t position = BytePos(app.dataFileHandle);
  if (position >= app.dataFileSize) return true;
  if (position + 1 != app.dataFileSize) return false;
  char last = 0;
  ByteRead(app.dataFileHandle, &last, 1);
  // The byte was only peeked at: unless it is 0x1A, it is the last record and must still be read.
  ByteSeek(app.dataFileHandle, position);
  return last == '\x1A';
}

}  // namespace

std::optional<std::string_view> NextDataRecord(const DataLayout& layout, bool& early) {
  if (DataEnded()) return std::nullopt;
  std::optional<std::string_view> data = ReadData(layout);
  if (!data) early = true;
  return data;
}

bool AllDataWritten(int64_t written, bool early) {
  if (written < 0) return false;
  if (!early) return true;
  ReportEndedEarly("Data file", written, app.recAmount);
  return false;
}
