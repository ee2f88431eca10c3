#include <algorithm>
#include <cstring>

#include "app/app_state.h"
#include "app/status_line.h"
#include "datafile/display.h"
#include "datafile/record_format.h"
#include "platform/platform.h"
#include "translate/translation.h"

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
      SetWorkRecord(j);
      app.nextPosition = start + j + 1;
    }
  }
  if (app.FileTyp == "ASCII") {
    OemToAnsi(app.workRecord.data());
  } else if (app.FileTyp == "EBCDIC") {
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
  if (app.CrLfFlag == "NO") ConsoleWriteLine();
}

}  // namespace

void ReadDataRecord() {
  int64_t start = BytePos(app.dataFileHandle);
  int64_t got = ByteRead(app.dataFileHandle, app.rawRecord.data(), RecordBytes());
  std::replace(app.rawRecord.begin(), app.rawRecord.begin() + got, '\0', ' ');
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
  int width = app.CrLfFlag == "YES" ? app.recLength - 2 : app.recLength;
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
