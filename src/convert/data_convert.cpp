#include "convert/data_convert.h"

#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "app/dialog_steps.h"
#include "app/reset_options.h"
#include "app/run_report.h"
#include "app/status_figures.h"
#include "convert/convert_checks.h"
#include "convert/progress.h"
#include "convert/record_steps.h"
#include "convert/split_plan.h"
#include "platform/platform.h"
#include "translate/translation.h"

namespace {

// True to go on: the output file is new, or the user lets it be overwritten.
bool MayWriteOutput() {
  if (!FileExists(app.outputFileName)) return true;
  FileInQuestion about(app.outputFileName);
  return Question("File already exists! Overwrite?");
}

// The run ends early; the output file keeps the records written so far.
void EndRun() {
  TextClose(app.sharedText);
  ResetOptions();
}

void ReportLongField(int field) {
  MessageBeep(16);
  StopBox("Field " + std::to_string(field) + " longer as specified!");
}

// False when the run ended at this record.
bool ConvertRecord(const RecordSteps& steps,
                   RunningNumberCounter& numbers,
                   Progress& progress,
                   int64_t number) {
  if (StopRequested(progress, app.outputFileName)) {
    EndRun();
    return false;
  }
  int length = ReadRecord(steps);
  if (steps.variable) {
    int faultyField = 0;
    if (!MakeFixRecord(steps, length, faultyField)) {
      ReportLongField(faultyField);
      EndRun();
      return false;
    }
  }
  length = InsertText(steps, length);
  TranslateRecordBytes(steps, length);
  WriteRecord(steps, numbers, length);
  ShowProgress(progress, number);
  app.runningNumber = static_cast<int32_t>(static_cast<uint32_t>(app.runningNumber) + 1);
  return true;
}

// Records converted against records planned, over all split files.
struct RunCount {
  int64_t converted = 0;
  int64_t planned = 0;
};

void ReportEarlyEnd(const RunCount& count) {
  MessageBeep(1);
  StopBox("Data file ends early: " + std::to_string(count.converted) + " of " +
          std::to_string(count.planned) + " Records found!");
}

// A record amount from a structure file or a line scan that stops at a lone CR can promise
// more records than the file holds: nothing is made up past its end.
bool DataFileEnded() { return BytePos(app.dataFileHandle) >= app.dataFileSize; }

// The variable records counted when the file was opened can end before the file does, as a
// line scan ends lines only at CR: the bytes left are named instead of being dropped unseen. A
// DOS end-of-file byte 0x1A ends the data.
void ReportUnconvertedRest(const RecordSteps& steps, const RunCount& count) {
  if (!steps.variable || DataFileEnded()) return;
  char next = 0;
  if (ByteRead(app.dataFileHandle, &next, 1) == 1 && next == '\x1A') return;
  MessageBeep(1);
  StopBox("Data file goes on after " + std::to_string(count.converted) +
          " Records: the rest is not converted!");
}

// Writes app.recAmount records to app.outputFileName. False when the run ended inside.
bool WriteOutputFile(const RecordSteps& steps, RunningNumberCounter& numbers, RunCount& count) {
  // The shared text file may still hold a loaded structure file.
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  TextCreate(app.sharedText, app.outputFileName);
  WrittenRecords written(app.outputFileName, count.converted);
  ConsoleClear();
  Progress progress{25, 4};
  ShowProgressLabels(progress, app.outputFileName);
  for (int64_t number = 1; number <= app.recAmount; ++number) {
    if (DataFileEnded()) {
      ReportEarlyEnd(count);
      EndRun();
      return false;
    }
    if (!ConvertRecord(steps, numbers, progress, number)) return false;
    ++count.converted;
  }
  TextClose(app.sharedText);
  return true;
}

}  // namespace

void CommandConvertDataFile() {
  if (!ConversionMayRun()) return;
  {
    RunProgress progress(
        "Converting " + ShownName(app.dataFileName) + " to " + ShownName(app.outputFileName),
        [] { return app.dataFileHandle.position; },
        app.dataFileSize);
    ConvertDataFile();
  }
  MessageBeep(48);
  MessageBox("DATFILE READY! INI_ALL!", "CHECK", MB_ICONEXCLAMATION | MB_OK);
  ConsoleClear();
  ResetOptions();
}

void ConvertDataFile() {
  app.nextPosition = 0;
  ByteSeek(app.dataFileHandle, 0);
  bool lastFile = false;
  int64_t fileNumber = 1;
  if (!MayWriteOutput()) return;
  SplitPlan plan = PlanSplit(app.recAmount, app.splitRecords);
  if (plan.tooFewRecords) {
    MessageBeep(16);
    MessageBox("Record amount < split_counter!", "Check", MB_ICONEXCLAMATION | MB_OK);
  }
  const std::string unsplitName = app.outputFileName;
  RecordSteps steps = PrepareRecordSteps();
  RunningNumberCounter numbers;
  RunCount count{0, app.recAmount};
  // Translating through a table also sets the delimiter forms.
  if (steps.throughTable) TranslateDelimiters();
  do {
    if (plan.files >= 2) {
      app.outputFileName = SplitFileName(unsplitName, fileNumber);
      lastFile = fileNumber == plan.files;
      app.recAmount = lastFile ? plan.lastCount : plan.perFile;
      ++fileNumber;
      if (!MayWriteOutput()) return;
    }
    if (!WriteOutputFile(steps, numbers, count)) return;
  } while (plan.files >= 2 && !lastFile);
  ReportUnconvertedRest(steps, count);
}
