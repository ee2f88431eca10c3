#include "convert/sample_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "convert/output_tally.h"
#include "datafile/record_display.h"
#include "datafile/record_format.h"
#include "platform/console_model.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/menu_table.h"
#include "session/mode_words.h"
#include "session/needed_space.h"
#include "session/open_files.h"
#include "session/run_report.h"
#include "session/status_figures.h"
#include "translate/translate_record.h"
#include "translate/translate_text.h"

namespace {

constexpr int kTypingRow = 5;  // from 0: the row below the shown record
constexpr int kKeyShift = 16;

// The record to write: its bytes in app.workRecord.
struct SampleRecord {
  int length = 0;
  bool ownLineEnd = false;  // a fixed record that ends with its own line end
};

// A typed length must fit the 2000-byte record buffer; anything else is asked again.
int16_t AskRecordLength() {
  for (;;) {
    ConsoleGoto(10, 10);
    ConsoleWrite("No File is Open!");
    ConsoleGoto(10, 11);
    ConsoleWrite("Record_Length: ");
    int32_t length = ConsoleReadInt();
    ConsoleClear();
    if (length >= 1 && length <= kRecordBufferSize) return static_cast<int16_t>(length);
    Refuse("Record_Length must be 1 to 2000!");
  }
}

void DrawRuler(int width) {
  for (int column = 1; column <= width; ++column) {
    int digits[] = {column / 1000 % 10, column / 100 % 10, column / 10 % 10, column % 10};
    for (int row = 1; row <= 4; ++row) {
      ConsoleGoto(column, row);
      ConsoleWrite(static_cast<char>('0' + digits[row - 1]));
    }
  }
}

size_t WorkTextLength() { return strnlen(app.workRecord.data(), app.workRecord.size()); }

// Shows the next record of the data file in ANSI at row 5 and moves the view past it.
SampleRecord ShowNextRecord() {
  int64_t start = BytePos(app.dataFileHandle);
  ReadDataRecord();
  SampleRecord record;
  // WorkRecord keeps at most 1999 bytes of the record.
  record.length = static_cast<int>(
      std::min<int64_t>(app.nextPosition - start, static_cast<int64_t>(WorkTextLength())));
  record.ownLineEnd = !RecordsAreVariable() && app.CrLfFlag == crlf_flag::kYes;
  bool lineDelimited = false;
  if (RecordsAreVariable()) {
    int64_t end = FindRecordDelimiter(app.rawRecord.data(), app.nextPosition - start);
    lineDelimited = end >= 0;
    if (end >= 0) {
      app.workRecord[end] = 0;
      app.nextPosition = start + end + 1;
      record.length = static_cast<int>(end);
      const char* raw = app.rawRecord.data();
      if (app.recordDelimiter == "\n" && end > 0 && raw[end - 1] == '\r') --record.length;
    }
  }
  if (app.FileTyp == file_typ::kAscii) {
    OemToAnsi(app.workRecord.data());
  } else if (app.FileTyp == file_typ::kEbcdic) {
    // Only the record's own bytes: a table that maps NUL elsewhere would remove its end.
    TranslateRecord(app.workRecord, static_cast<int>(WorkTextLength()));
  }
  ByteSeek(app.dataFileHandle, app.nextPosition);
  ++app.recNum;
  ConsoleGoto(1, 5);
  ConsoleWrite(std::string_view(app.workRecord.data(), WorkTextLength()));
  // The console drops LF: a Unix line end ends the row as the CR of a DOS line end does.
  bool endedAtLine = record.ownLineEnd || (lineDelimited && app.recordDelimiter == "\n");
  if (app.CrLfFlag == crlf_flag::kNo || (app.unixLines && endedAtLine)) ConsoleWriteLine();
  return record;
}

void TypeRecord() {
  int length = app.sampleRecordLength;
  app.workRecord.fill(0);
  ConsoleSetCursor(0, kTypingRow);
  int position = 0;
  for (int key = ConsoleReadKey(); key != kKeyEnter; key = ConsoleReadKey()) {
    if (key == kKeyBackspace) {
      if (position == 0) continue;
      app.workRecord[--position] = 0;
      ConsoleSetCursor(position, kTypingRow);
      ConsoleWrite(' ');
      ConsoleSetCursor(position, kTypingRow);
      continue;
    }
    if (key == kKeyShift) continue;
    ConsoleSetCursor(position, kTypingRow);
    ConsoleWrite(static_cast<char>(key));
    if (position < length) {
      app.workRecord[position++] = static_cast<char>(key);
      continue;
    }
    MessageBeep(16);
    ConsoleSetCursor(position, kTypingRow);
    ConsoleWrite(' ');
    StopBox("Rec-Length exceeded!");
  }
  ConsoleClear();
  size_t typed = WorkTextLength();
  if (typed < static_cast<size_t>(length)) {
    std::memset(app.workRecord.data() + typed, ' ', length - typed);
  }
}

void BlankRecord() {
  app.workRecord.fill(0);
  std::memset(app.workRecord.data(), ' ', app.sampleRecordLength);
}

// The record goes into the data file's character set.
void ToFileCharacterSet(const SampleRecord& record) {
  if (app.FileTyp == file_typ::kAscii) {
    for (int i = 0; i < record.length; ++i) {
      auto& byte = reinterpret_cast<unsigned char&>(app.workRecord[i]);
      byte = AnsiToOemByte(byte);
    }
  } else if (app.FileTyp == file_typ::kEbcdic) {
    TranslateSampleRecord();
  }
}

// The number of copies written; nothing when the disk has too little space for them.
std::optional<int32_t> WriteCopies(const SampleRecord& record) {
  ConsoleGoto(2, 5);
  ConsoleWrite("How many sample_records you need? :");
  int32_t copies = ConsoleReadInt();
  ConsoleClear();
  ConsoleGoto(5, 2);
  ConsoleWrite("Create File: ");
  ConsoleWrite(ShownName(app.sampleFileName));
  ConsoleGoto(5, 4);
  ConsoleWrite("Write Record-No.:");
  app.freeSpace = FreeDiskSpace();
  // Every copy with its line end, so that a record of no columns needs space too.
  int64_t copyBytes = record.length + (record.ownLineEnd ? 0 : 2);
  int64_t needed = EstimateOutputBytes(copyBytes * copies);
  if (needed > app.freeSpace) {
    Refuse("Not enough Disc-Space!!");
    return std::nullopt;
  }
  std::string_view bytes(app.workRecord.data(), record.length);
  int32_t copy = 1;
  RunProgress progress(
      "Writing " + ShownFileName(app.sampleFileName),
      [&copy, copyBytes] { return (copy - 1) * copyBytes; },
      copies * copyBytes);
  StartOutputTally(app.sampleFileName);
  for (; copy <= copies; ++copy) {
    TextWrite(app.sharedText, bytes);
    if (!record.ownLineEnd) TextWriteLine(app.sharedText);
    TallyRecord(copyBytes);
    ConsoleGoto(25, 4);
    ConsoleWrite(copy);
  }
  return std::max(copies, 0);
}

void MakeSampleFile() {
  ConsoleClear();
  bool dataFile = app.dataFileOpen == 1;
  if (!dataFile) {
    app.sampleRecordLength = AskRecordLength();
  } else {
    // A record too short for its own line end has no sample columns.
    int length = app.CrLfFlag == crlf_flag::kYes ? app.recLength - LineEndLength() : app.recLength;
    app.sampleRecordLength = static_cast<int16_t>(std::clamp(length, 0, kRecordBufferSize));
  }
  if (!dataFile) {
    app.sampleFileName = "muster.spl";
    app.CrLfFlag = crlf_flag::kNo;
  }
  DrawRuler(app.sampleRecordLength);
  SampleRecord shown;
  if (dataFile) shown = ShowNextRecord();
  bool useShown = Question("Use the shown record?");
  SampleRecord record{app.sampleRecordLength, false};
  if (!useShown) {
    TypeRecord();
  } else if (!dataFile) {
    BlankRecord();
  } else {
    record = shown;
  }
  ToFileCharacterSet(record);
  // The shared text file may still hold a loaded structure file.
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  TextCreate(app.sharedText, app.sampleFileName);
  ConsoleClear();
  std::optional<int32_t> copies = WriteCopies(record);
  // The copies are on the disk before the box says so.
  TextClose(app.sharedText);
  EndOutputTally();
  NoteWritten(app.sampleFileName, copies.value_or(0));
  if (copies) {
    ExclamationBox("Sample_File Ready!", "Check");
  }
  ConsoleClear();
  if (dataFile) ShowRecordPage();
}

}  // namespace

void CommandSample() {
  if (app.dbaseOpen == 1) {
    Refuse("Create a Data_File first!");
    return;
  }
  if (!Question("You need some sample_records?")) return;
  if (app.dataFileOpen == 1 && IsOpenDataFile(app.sampleFileName)) {
    Refuse("Sample file is the open data file!");
    return;
  }
  CheckMenuItem(app.mainMenu, kSample, MF_CHECKED);
  MakeSampleFile();
}
