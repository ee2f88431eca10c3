#include "datafile/record_display.h"

#include <algorithm>
#include <cstring>

#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "session/records_shown.h"
#include "translate/translate_record.h"

namespace {

// The record buffers hold 2000 bytes; a length outside 0..2000 never reads past them.
int RecordBytes() { return std::clamp(app.recLength, 0, kRecordBufferSize); }

// WorkRecord := the first `length` bytes of RawRecord, zero-terminated within its 2000 bytes.
void SetWorkRecord(int64_t length) {
  size_t kept = static_cast<size_t>(std::min<int64_t>(length, kRecordBufferSize - 1));
  std::memcpy(app.workRecord.data(), app.rawRecord.data(), kept);
  app.workRecord[kept] = 0;
}

// Reads, cuts, converts and advances past one record, without writing it.
void TakeRecord() {
  int64_t start = BytePos(app.dataFileHandle);
  ReadDataRecord();
  if (RecordsAreVariable()) {
    // A record whose delimiter is not among the bytes read stays as read, and the next
    // starts after those bytes.
    int64_t j = FindRecordDelimiter(app.rawRecord.data(), app.nextPosition - start);
    if (j >= 0) {
      // A Unix line keeps its LF, as a DOS line keeps its CR, to end the console row.
      SetWorkRecord(app.unixLines && app.recordDelimiter == "\n" ? j + 1 : j);
      app.nextPosition = start + j + 1;
    }
  }
  // The console ends a row at CR only; every code page keeps CR, which it does not do for LF.
  if (app.unixLines) {
    char* end = app.workRecord.data() + strnlen(app.workRecord.data(), kRecordBufferSize);
    std::replace(app.workRecord.data(), end, '\n', '\r');
  }
  if (app.FileTyp == file_typ::kAscii) {
    OemToAnsi(app.workRecord.data());
  } else if (app.FileTyp == file_typ::kEbcdic) {
    // Only the record's own bytes: a table that maps NUL elsewhere would remove its end.
    TranslateRecord(app.workRecord,
                    static_cast<int>(strnlen(app.workRecord.data(), kRecordBufferSize)));
  }
  ByteSeek(app.dataFileHandle, app.nextPosition);
  ++app.recNum;
}

// Records with CR LF end the console line with their own CR.
void WriteRecord() {
  ConsoleWrite(app.workRecord.data());
  if (app.CrLfFlag == crlf_flag::kNo) ConsoleWriteLine();
}

// A variable record is read as far as the longest record needs, its line end included, which
// recLength can leave out; when its delimiter is not among those bytes, on to the end of the
// buffer. So every record of a page is shown whole and the next starts after it.
int64_t ReadVariableRecordBytes() {
  char* raw = app.rawRecord.data();
  int64_t first = std::clamp<int64_t>(int64_t{app.recLength} + 2, 1, kRecordBufferSize);
  int64_t got = ByteRead(app.dataFileHandle, raw, first);
  if (got == first && first < kRecordBufferSize && FindRecordDelimiter(raw, got) < 0) {
    got += ByteRead(app.dataFileHandle, raw + got, kRecordBufferSize - got);
  }
  return got;
}

}  // namespace

void ReadDataRecord() {
  int64_t start = BytePos(app.dataFileHandle);
  int64_t got = RecordsAreVariable()
                    ? ReadVariableRecordBytes()
                    : ByteRead(app.dataFileHandle, app.rawRecord.data(), RecordBytes());
  // The blank of the record's own character set.
  char blank = app.FileTyp == file_typ::kEbcdic ? 0x40 : ' ';
  std::replace(app.rawRecord.begin(), app.rawRecord.begin() + got, '\0', blank);
  SetWorkRecord(got);
  app.nextPosition = start + got;
}

void ShowRecordPage() {
  ConsoleClear();
  app.pagePosition = app.recNum == 1 ? 0 : app.nextPosition;
  ConsoleWrite("RecNum: ");
  ConsoleWrite(app.recNum);
  ConsoleWrite("; Position in File: ");
  ConsoleWrite(app.pagePosition);
  ConsoleWriteLine();
  ConsoleWriteLine();
  for (int i = 0; i < app.recordsPerPage; ++i) {
    TakeRecord();
    WriteRecord();
  }
  NoteRecordsShown(app.recordsPerPage);
}

void ShowRecordWithRuler() {
  ConsoleClear();
  int width = app.CrLfFlag == crlf_flag::kYes ? app.recLength - LineEndLength() : app.recLength;
  width = std::min(width, kConsoleColumns);
  // Each column shows its own number in four digits, read downwards.
  for (int column = 1; column <= width; ++column) {
    int divisor = 1000;
    for (int row = 1; row <= 4; ++row, divisor /= 10) {
      ConsoleGoto(column, row);
      ConsoleWrite(static_cast<char>('0' + column / divisor % 10));
    }
  }
  TakeRecord();
  NoteRecordsShown(1);
  ConsoleGoto(1, 5);
  WriteRecord();
}

void ShowFirstPage() {
  app.nextPosition = 0;
  app.recNum = 1;
  ByteSeek(app.dataFileHandle, 0);
  ShowRecordPage();
}
