#include "structure/search.h"

#include <string>

#include "convert/progress.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "session/run_report.h"
#include "session/status_figures.h"
#include "structure/error_log.h"
#include "structure/structure_file.h"
#include "structure/structure_form.h"
#include "structure/structure_run.h"
#include "translate/translate_record.h"

namespace {

// The run writes next to the data file; an output that is the data file itself is refused.
bool RefusedOutput(const std::string& name) {
  if (!IsOpenDataFile(name)) return false;
  MessageBeep(16);
  ErrorBox(ShownName(name) + " is the open data file!");
  return true;
}

void WriteAt(int column, int row, const char* text) {
  ConsoleGoto(column, row);
  ConsoleWrite(text);
}

void WriteNumberAt(int column, int row, int64_t value) {
  ConsoleGoto(column, row);
  ConsoleWrite(value);
}

// The two numbers of each record: the largest field count in its row, the record number in
// row 5.
struct RunFigures {
  int largestRow;
  int32_t shownLargest = 0;
  Progress recordNumber{20, 5};
};

// The largest field count never shrinks, so writing it again unchanged would change no cell;
// the record number counts up, so only its last digits change.
void ShowProgress(RunFigures& figures, int64_t recordNumber, int32_t largestFieldCount) {
  if (largestFieldCount != figures.shownLargest) {
    WriteNumberAt(20, figures.largestRow, largestFieldCount);
    figures.shownLargest = largestFieldCount;
  }
  // The search writes only the numbers a box or its end can see: a number that does not
  // follow the one shown is written whole.
  if (recordNumber != figures.recordNumber.number + 1) figures.recordNumber.length = 0;
  ShowProgress(figures.recordNumber, recordNumber);
}

// The labels of rows 2, 4 and 5 of a run, and row 3 when it writes the error log.
void WriteRunLabels(const char* second, const char* fourth, const char* fifth) {
  WriteAt(2, 2, second);
  if (app.errorLogOption == 1) WriteAt(2, 3, "Create Error.Log!");
  WriteAt(2, 4, fourth);
  WriteAt(2, 5, fifth);
}

void RunSearch(StructureRun& run) {
  WriteRunLabels("Field Amount:", "Search Field Structure!", "Read No.:");
  RunFigures figures{2};
  SearchRecords(run, [&figures](int64_t recordNumber, int32_t largestFieldCount) {
    ShowProgress(figures, recordNumber, largestFieldCount);
  });
  ExclamationBox("Search_Run Ready!", "Check");
  app.netRecLength = FieldLengthTotal();
  app.recLength = app.netRecLength;
}

void RunCheck(StructureRun& run) {
  WriteRunLabels("Check Field Amount!", "Max. Field Amount:", "Read No.: ");
  RunFigures figures{4};
  // The records are done with, rawRecord and the data file as they leave them, before the form.
  {
    RunRecords records(run.recordDelimiter);
    for (int64_t n = 1; n <= app.recAmount; ++n) {
      RunRecord record = records.Next();
      ShowProgress(figures, run.recordNumber, run.largestFieldCount);
      CheckRecordFields(run, record);
      FinishRunRecord(run, record);
    }
  }
  AskStructureForm();
}

// The conversion compares the delimiter texts with the file's own bytes, so they keep the
// typed bytes; only the single characters get the display character set.
void SingleCharacterDelimiters() {
  app.fieldDelimiterChar = app.fieldDelimiter.empty() ? '\0' : app.fieldDelimiter[0];
  app.textDelimiterChar = app.textDelimiter.empty() ? '\0' : app.textDelimiter[0];
  if (app.FileTyp == file_typ::kEbcdic) TranslateDelimiters();
  if (app.FileTyp == file_typ::kAscii) {
    if (app.fieldDelimiter != " ") app.fieldDelimiterChar = OemToAnsiByte(app.fieldDelimiterChar);
    if (app.textDelimiter != " ") app.textDelimiterChar = OemToAnsiByte(app.textDelimiterChar);
  }
  app.fieldDelimiter = app.fieldDelimiter.substr(0, 1);
  app.textDelimiter = app.textDelimiter.substr(0, 1);
}

bool AskSearch() {
  FileInQuestion about(app.structureOutputName);
  return Question("Structure_Search?");
}

std::string RunLabel(bool search) {
  return (search ? "Searching the fields of " : "Checking the fields of ") +
         ShownFileName(app.dataFileName);
}

}  // namespace

void SearchStructure() {
  if (app.errorLogOption == 1 && RefusedOutput(kErrorLogName)) return;
  if (RefusedOutput(app.structureOutputName)) return;
  bool search = AskSearch();
  app.fieldLengths.fill(0);
  app.netRecLength = 0;
  RewindDataFile();
  StructureRun run = StartRun();
  app.fieldAmount = static_cast<int16_t>(run.largestFieldCount);
  if (app.errorLogOption == 1) OpenErrorLog();
  {
    RunProgress progress(
        RunLabel(search), [] { return app.nextPosition; }, app.dataFileSize);
    if (search) {
      RunSearch(run);
    } else {
      RunCheck(run);
    }
  }
  if (app.errorLogOption == 1) {
    CloseErrorLog(run);
    NoteWritten(kErrorLogName, run.wrongRecords);
    SetErrorLog(false);
  }
  NoteWritten(app.structureOutputName, app.fieldAmount, "field");
  WriteStructureFile();
  ConsoleClear();
  RewindDataFile();
  SingleCharacterDelimiters();
}
