/*
 * Closes whatever is open and asks for the two conversion options that can need a typed number. A
 * question sets the option through SetAppendRunNo or SetSplitFile, a yes may lead to a number read
 * on a cleared console, and PageStepBack then redraws what the prompt wiped out. All results are
 * left in `app`.
 */
#include "app/close_commands.h"

#include "datafile/record_display.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "session/reset_options.h"

namespace {

// Shows the page in view again after an option prompt cleared it. Variable records differ in
// length, so they go back to the first page, as Backward does.
void PageStepBack() {
  if (app.dataFileOpen == 1) {
    int64_t perPage = app.recordsPerPage;
    // nextPosition and recNum stand past the page in view, so both go back by one page: with 10
    // records of 80 bytes, position 1600 becomes 800 and recNum 21 becomes 11.
    app.nextPosition -= perPage * app.recLength;
    app.recNum -= perPage;
    if (RecordsAreVariable() || app.nextPosition < 0) {
      app.nextPosition = 0;
      app.recNum = 1;
    }
    ByteSeek(app.dataFileHandle, app.nextPosition);
    ShowRecordPage();
  }
  if (app.dbaseOpen == 1) {
    ConsoleClear();
    ShowDbaseRecord(app.dbaseTable);
  }
}

void CloseStructure() {
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  app.structureOpen = 0;
  app.fieldLengths.fill(0);
  app.recLength = 0;
  app.netRecLength = 0;
  app.recAmount = 0;
}

}  // namespace

void CommandClose() {
  if (app.dbaseOpen != 1 && app.dataFileOpen != 1 && app.structureOpen != 1) {
    MessageBeep(1);
    MessageBox("No File is open!", "CHECK", MB_ICONEXCLAMATION | MB_OK);
  } else {
    // Each helper tests its own flag, so any mix of open files can be closed here.
    CloseOpenDbaseTable();
    CloseOpenDataFile();
    if (app.structureOpen == 1) CloseStructure();
    MessageBeep(1);
    ConsoleClear();
    MessageBox("File closed!", "CHECK", MB_ICONEXCLAMATION | MB_OK);
  }
  ResetOptions();
}

void CommandAppendRunNo() {
  if (!Question("Append Running Number (7 Digits)?")) {
    SetAppendRunNo(false);
    return;
  }
  SetAppendRunNo(true);
  if (Question("Start Running Number by No.1 ?")) {
    app.runningNumber = 1;
    // Nothing cleared the console on this road, so the page needs no redraw.
    return;
  }
  ConsoleClear();
  ConsoleGoto(10, 10);
  ConsoleWrite("Start by RuNo: ");
  app.runningNumber = ConsoleReadInt();
  ConsoleClear();
  PageStepBack();
}

void CommandSplitFile() {
  if (!Question("You want split a DATFile?")) {
    SetSplitFile(false);
  } else {
    SetSplitFile(true);
    ConsoleClear();
    ConsoleGoto(10, 10);
    ConsoleWrite("How many records per file you need?: ");
    app.splitRecords = ConsoleReadInt();
    ConsoleClear();
  }
  PageStepBack();
}
