/*
 * Opens the chosen data file and works out record length, record amount and needed space. A loaded
 * copybook is tried first; without one, the length comes from the first line feed or from the
 * user, and variable records then take their figures from a structure file or a scan. Every path
 * ends in FinishOpening, which sets the page size and rewinds for the first display.
 */
#include "datafile/open_data_file.h"

#include <cstring>

#include "datafile/copybook_open.h"
#include "datafile/output_names.h"
#include "datafile/scan.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/needed_space.h"
#include "session/open_files.h"

namespace {

// Asked until the length fits a record buffer: the amount divides by it and a record is
// read into 2000 bytes.
int32_t AskRecordLength() {
  for (;;) {
    ConsoleClear();
    ConsoleGoto(10, 10);
    ConsoleWrite("Record-Length: ");
    int32_t length = ConsoleReadInt();
    if (length >= 1 && length <= kRecordBufferSize) return length;
    StopBox("Record-Length must be 1 to 2000!");
  }
}

// The first record's length from its line feed, else the typed one.
void FindRecordLength() {
  app.rawRecord.fill(0);
  app.CrLfFlag = crlf_flag::kYes;
  int64_t got = ByteRead(app.dataFileHandle, app.rawRecord.data(), kRecordBufferSize);
  app.unixLines = IsUnixText(app.rawRecord.data(), static_cast<size_t>(got));
  const void* lineFeed = std::memchr(app.rawRecord.data(), '\n', static_cast<size_t>(got));
  if (lineFeed) {
    // The added 1 counts the line feed itself: in "AB" CR LF it is at index 3, giving length 4.
    app.recLength =
        static_cast<int32_t>(static_cast<const char*>(lineFeed) - app.rawRecord.data()) + 1;
    return;
  }
  StopBox("No CR/LF ($0D$0A) exists or Reclength>2000!");
  app.recLength = AskRecordLength();
  app.CrLfFlag = crlf_flag::kNo;
}

bool UseLoadedStructure() {
  return app.structureOpen == 1 && Question("Structure is Open! Use it?", "Check");
}

void TakeStructure() {
  app.recLength = app.structRecLength;
  // Replaces the amount OpenDataFile got by division, which does not hold for records of differing
  // lengths.
  app.recAmount = app.structRecAmount;
  ShowRecordFigures();
  if (app.recordDelimiter == "\n") MessageBeep(48);
  MessageBox("Structure_Read Ready!", "Check", MB_ICONEXCLAMATION | MB_OK);
  app.neededSpace = EstimateOutputBytes(app.recAmount * app.recLength);
}

void ScanFile() {
  app.fieldLengths.fill(0);
  if (app.structureOpen == 1) {
    // ScanRecords may open sharedText on the data file, so a structure file still held there is
    // closed first.
    if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
    app.structureOpen = 0;
  }
  ScanRecords();
}

// The steps every way of opening ends with.
void FinishOpening() {
  // A file of 7 records gets a page of 7, so a page never asks for more records than were counted.
  app.recordsPerPage = static_cast<int16_t>(app.recAmount <= 15 ? app.recAmount : 15);
  app.rawRecord.fill(0);
  app.workRecord.fill(0);
  DeriveOutputNames();
  RewindDataFile();
}

}  // namespace

void OpenDataFile() {
  ConsoleClear();
  if (app.dataFileOpen == 1) ByteClose(app.dataFileHandle);
  app.nextPosition = 0;
  app.recLength = 0;
  app.recAmount = 0;
  app.recNum = 1;
  app.dataFileOpen = 1;
  app.dataFileName = app.chosenPath;
  ByteOpen(app.dataFileHandle, app.dataFileName);
  app.dataFileSize = ByteSize(app.dataFileHandle);
  // Needs dataFileSize already set, as fixed copybook records are counted from it.
  if (OpenByCopybook()) {
    FinishOpening();
    return;
  }
  FindRecordLength();
  app.neededSpace = EstimateOutputBytes(app.dataFileSize);
  // recLength is at least 1 on both paths of FindRecordLength, so this cannot divide by zero; 805
  // bytes at length 80 count as 10 records.
  app.recAmount = app.dataFileSize / app.recLength;
  if (RecordsAreVariable()) {
    if (UseLoadedStructure()) {
      TakeStructure();
    } else {
      ScanFile();
    }
    ConsoleClear();
  }
  FinishOpening();
}
