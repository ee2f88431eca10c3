#include "structure/structure_run.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "structure/error_log.h"

namespace {

constexpr int kFirstPart = 256;

// Index of the first byte equal to `byte` in [from, to), or `to`.
int Find(int byte, int from, int to) {
  if (byte < 0 || from >= to) return to;
  const char* bytes = app.rawRecord.data();
  const void* hit = std::memchr(bytes + from, byte, to - from);
  return hit ? static_cast<int>(static_cast<const char*>(hit) - bytes) : to;
}

// One field more; a count above that of every record before is warned about from the second
// record on.
void CountField(StructureRun& run, const char* caption) {
  ++run.fieldNumber;
  run.recordFieldCount = run.fieldNumber;
  if (run.recordFieldCount <= run.largestFieldCount) return;
  if (run.recordNumber > 1) {
    MessageBeep(16);
    MessageBox(
        "Find Field_Amount: " + std::to_string(run.recordFieldCount), caption, MB_ICONSTOP | MB_OK);
  }
  run.largestFieldCount = run.recordFieldCount;
}

// The table holds 128 lengths; longer structures keep none for their further fields.
void KeepLongest(int32_t field, int length) {
  if (field > kMaxFields) return;
  app.fieldLengths[field] = std::max(app.fieldLengths[field], static_cast<int16_t>(length));
}

void EndFields(StructureRun& run) {
  run.recordFieldCount = run.fieldNumber;
  if (run.recordNumber == 1) run.firstFieldCount = static_cast<int16_t>(run.fieldNumber);
}

}  // namespace

StructureRun StartRun() {
  StructureRun run;
  run.fieldDelimiter = DelimiterByte(app.fieldDelimiter);
  run.recordDelimiter = DelimiterByte(app.recordDelimiter);
  return run;
}

RunRecord ReadRunRecord(const StructureRun& run) {
  RunRecord record;
  char* bytes = app.rawRecord.data();
  // Most records are short: the rest of the 2000 bytes is read only when the delimiter is
  // not among the first ones.
  record.got = ByteRead(app.dataFileHandle, bytes, kFirstPart);
  record.length = Find(run.recordDelimiter, 0, static_cast<int>(record.got));
  if (record.length == kFirstPart) {
    record.got += ByteRead(app.dataFileHandle, bytes + kFirstPart, kRecordBufferSize - kFirstPart);
    record.length = Find(run.recordDelimiter, kFirstPart, static_cast<int>(record.got));
  }
  // A record without its delimiter among the bytes read is those bytes; the run goes on
  // after them.
  bool delimited = record.length < record.got;
  app.nextPosition += delimited ? record.length + 1 : record.got;
  ByteSeek(app.dataFileHandle, app.nextPosition);
  // The last byte of a line is its CR, which the fields leave out; a Unix line's is its LF.
  if (delimited && app.unixLines && run.recordDelimiter == '\n') ++record.length;
  return record;
}

// A field ends at a field delimiter or at the last byte of the record; that byte is not
// counted in it, so a field delimiter counts as the first byte of the field it opens. The
// byte counter carries over, so from the second record on the first field gets one byte
// more.
void SearchRecordFields(StructureRun& run, int length) {
  if (length == 0) {
    run.recordFieldCount = 0;
    return;
  }
  const char* bytes = app.rawRecord.data();
  // In a local, not read again through `run` for every byte.
  const int delimiter = run.fieldDelimiter;
  int last = length - 1;
  int fieldStart = -run.byteCounter;
  auto fieldEnds = [&](int j) {
    KeepLongest(run.fieldNumber, j - fieldStart);
    fieldStart = j;
    CountField(run, "ERROR!");
  };
  int j = 0;
  // Sixteen bytes at a time where the reads stay inside the record buffer.
  if (delimiter >= 0) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(delimiter));
    for (; j + 16 <= last && j + 16 <= kRecordBufferSize; j += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + j));
      auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
      for (; hits != 0; hits &= hits - 1) fieldEnds(j + __builtin_ctz(hits));
    }
  }
  for (; j < last; ++j) {
    if (static_cast<unsigned char>(bytes[j]) == delimiter) fieldEnds(j);
  }
  KeepLongest(run.fieldNumber, last - fieldStart);
  run.byteCounter = 1;
  EndFields(run);
}

void CheckRecordFields(StructureRun& run, int length) {
  if (length == 0) {
    run.recordFieldCount = 0;
    return;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(app.rawRecord.data());
  for (int j = 0; j < length; ++j) {
    if (bytes[j] == run.fieldDelimiter) CountField(run, "ERROR");
  }
  EndFields(run);
}

void FinishRunRecord(StructureRun& run, int length) {
  app.fieldAmount = static_cast<int16_t>(run.largestFieldCount);
  run.fieldNumber = 1;
  // An empty record counts no fields and is not logged.
  if (app.errorLogOption == 1 && run.recordNumber > 1 && length > 0 &&
      run.recordFieldCount != run.firstFieldCount) {
    WriteWrongRecord(run, length);
    ++run.wrongRecords;
  }
  ++run.recordNumber;
}

int16_t FieldLengthTotal() {
  int total = 0;
  for (int i = 1; i <= app.fieldAmount && i <= kMaxFields; ++i) total += app.fieldLengths[i];
  return static_cast<int16_t>(total);
}
