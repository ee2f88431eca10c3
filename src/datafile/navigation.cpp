/*
 * Moves through the open file by page or by typed record number. For a data file, nextPosition is
 * the byte offset of the next page and recNum the number of the record there; showing a page
 * advances both, so a command first corrects the pair and then seeks and draws through
 * ShowPageAtNextPosition. A dBASE table needs only dbaseRecordNumber, which is brought back into
 * range before ShowDbase reads it.
 */
#include "datafile/navigation.h"

#include "datafile/record_display.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"

namespace {

bool NoFileOpen() {
  if (app.dataFileOpen == 1 || app.dbaseOpen == 1) return false;
  MessageBeep(0);
  StopBox("No File is Open!");
  return true;
}

// The page that ends with the last record, when the page at recNum would reach past it.
// True when it applied.
bool KeepToLastPage() {
  int64_t perPage = app.recordsPerPage;
  // With 100 records of 80 bytes and 15 to a page, recNum 85 passes; 86 or more becomes record 86
  // at offset 6800.
  if (app.recAmount - perPage >= app.recNum) return false;
  app.nextPosition = app.recAmount * app.recLength - perPage * app.recLength;
  app.recNum = app.recAmount - perPage + 1;
  MessageBeep(0);
  StopBox("This are the last records!");
  return true;
}

void BackToFirstPage() {
  app.nextPosition = 0;
  app.recNum = 1;
  StopBox("This are the first records !");
}

void ShowPageAtNextPosition() {
  ByteSeek(app.dataFileHandle, app.nextPosition);
  ShowRecordPage();
}

void ShowDbase() {
  ConsoleClear();
  ShowDbaseRecord(app.dbaseTable);
}

void StopAtLastDbaseRecord() {
  MessageBeep(0);
  StopBox("This is the last Record!");
}

void StopAtFirstDbaseRecord() {
  MessageBeep(1);
  StopBox("This is Record 1 !");
}

}  // namespace

void CommandForward() {
  if (NoFileOpen()) return;
  if (app.dbaseOpen == 1) {
    if (++app.dbaseRecordNumber > app.dbaseRecordCount) {
      --app.dbaseRecordNumber;
      StopAtLastDbaseRecord();
    }
    ShowDbase();
  }
  if (app.dataFileOpen == 1) {
    // The offset KeepToLastPage computes assumes records of one length, so other formats get this
    // second box.
    if (KeepToLastPage() && app.RecordFormat != record_format::kFix) {
      StopBox("Can`t display the end correct for variable length!");
    }
    ShowPageAtNextPosition();
  }
}

void CommandBackward() {
  if (NoFileOpen()) return;
  if (app.dbaseOpen == 1) {
    if (--app.dbaseRecordNumber < 1) {
      app.dbaseRecordNumber = 1;
      StopAtFirstDbaseRecord();
    }
    ShowDbase();
  }
  if (app.dataFileOpen == 1) {
    // The file stands after the page shown, so two pages back is the start of the one before.
    int64_t perPage = app.recordsPerPage;
    app.nextPosition -= perPage * app.recLength * 2;
    // After records 31 to 45, recNum is 46 and becomes 16, in step with nextPosition.
    app.recNum -= 2 * perPage;
    if (app.nextPosition < 0) BackToFirstPage();
    // Subtracting a fixed length cannot find an earlier variable record, so going back restarts at
    // the first page.
    if (RecordsAreVariable()) BackToFirstPage();
    ShowPageAtNextPosition();
  }
}

void CommandPosition() {
  if (NoFileOpen()) return;
  if (app.dbaseOpen == 1) {
    MessageBeep(0);
    StopBox("Look in InfoStruc!");
    return;
  }
  // Reads from where the file stands, so it shows the record after the last one displayed.
  ShowRecordWithRuler();
}

void CommandGoto() {
  if (NoFileOpen()) {
    ConsoleClear();
    return;
  }
  if (app.dataFileOpen == 1 && RecordsAreVariable()) {
    MessageBeep(0);
    StopBox("Not possible for variable Rec_Length!");
    ConsoleClear();
    ShowRecordPage();
    return;
  }
  if (app.dbaseOpen == 1) {
    ConsoleClear();
    ConsoleGoto(10, 10);
    ConsoleWrite("Record_No.: ");
    app.dbaseRecordNumber = ConsoleReadInt();
    if (app.dbaseRecordNumber > app.dbaseRecordCount) {
      app.dbaseRecordNumber = app.dbaseRecordCount;
      StopAtLastDbaseRecord();
    }
    // Tested after the upper limit, because an empty table turns a typed 5 into 0 and only this
    // check makes it 1.
    if (app.dbaseRecordNumber < 1) {
      app.dbaseRecordNumber = 1;
      StopAtFirstDbaseRecord();
    }
    ShowDbase();
  }
  if (app.dataFileOpen == 1) {
    ConsoleClear();
    ConsoleGoto(10, 10);
    ConsoleWrite("Record_No.: ");
    app.recNum = ConsoleReadInt();
    // Record 5 at length 80 starts at byte 320.
    app.nextPosition = app.recNum * app.recLength - app.recLength;
    if (app.recNum < 1) {
      app.recNum = 1;
      app.nextPosition = 0;
    }
    KeepToLastPage();
    ShowPageAtNextPosition();
  }
}
