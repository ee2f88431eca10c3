#include "convert/data_convert.h"

#include <cstdint>
#include <optional>
#include <string>

#include "convert/convert_checks.h"
#include "convert/copybook_record.h"
#include "convert/make_fix_blocks.h"
#include "convert/output_tally.h"
#include "convert/progress.h"
#include "convert/record_blocks.h"
#include "convert/record_run.h"
#include "convert/record_steps.h"
#include "convert/run_end.h"
#include "convert/split_plan.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/reset_options.h"
#include "session/run_report.h"
#include "session/status_figures.h"
#include "translate/translate_record.h"

namespace {

// True to go on: the output file is new, or the user lets it be overwritten.
bool MayWriteOutput() {
  if (!FileExists(app.outputFileName)) return true;
  FileInQuestion about(app.outputFileName);
  return Question("File already exists! Overwrite?");
}

void CloseOutput() {
  TextClose(app.sharedText);
  EndOutputTally();
}

// The run ends early; the output file keeps the records written so far.
void EndRun() {
  CloseOutput();
  ResetOptions();
}

void ReportLongField(int field) {
  MessageBeep(16);
  StopBox("Field " + std::to_string(field) + " longer as specified!");
}

void CountRunningNumber() {
  app.runningNumber = static_cast<int32_t>(static_cast<uint32_t>(app.runningNumber) + 1);
}

enum class RecordEnd { Written, Skipped, Stopped, DataEnded, Failed };

RecordEnd ConvertCopybookStep(const RecordRun& conversion, CopybookRun& copybook, int64_t number) {
  CopybookResult result = ConvertCopybookRecord(copybook, conversion.numbers);
  if (result == CopybookResult::Failed) return RecordEnd::Failed;
  if (result == CopybookResult::DataEnded) return RecordEnd::DataEnded;
  ShowProgress(conversion.progress, number);
  if (result == CopybookResult::Skipped) return RecordEnd::Skipped;
  CountRunningNumber();
  return RecordEnd::Written;
}

RecordEnd ConvertRecord(const RecordRun& conversion, int64_t number, CopybookRun* copybook) {
  if (StopRequested(conversion.progress, app.outputFileName)) return RecordEnd::Stopped;
  if (copybook) return ConvertCopybookStep(conversion, *copybook, number);
  const RecordSteps& steps = conversion.steps;
  int length = ReadRecord(steps);
  if (length < 0) return RecordEnd::DataEnded;
  if (steps.variable) {
    int faultyField = 0;
    if (!MakeFixRecord(steps, length, faultyField)) {
      ReportLongField(faultyField);
      return RecordEnd::Failed;
    }
  }
  length = InsertText(steps, length);
  TranslateRecordBytes(steps, length);
  TallyRecord(WriteRecord(steps, conversion.numbers, length));
  ShowProgress(conversion.progress, number);
  CountRunningNumber();
  return RecordEnd::Written;
}

// Records converted against records planned, over all split files.
struct RunCount {
  int64_t converted = 0;
  int64_t planned = 0;
};

bool DataFileEnded() { return BytePos(app.dataFileHandle) >= app.dataFileSize; }

// The variable records counted when the file was opened can end before the file does, as a
// line scan ends lines only at CR: the bytes left are named instead of being dropped unseen. A
// DOS end-of-file byte 0x1A ends the data. False when bytes were left.
bool ConvertedToTheEnd(const RecordSteps& steps, const RunCount& count) {
  if (!steps.variable || DataFileEnded()) return true;
  char next = 0;
  if (ByteRead(app.dataFileHandle, &next, 1) == 1 && next == '\x1A') return true;
  MessageBeep(1);
  StopBox("Data file goes on after " + std::to_string(count.converted) +
          " Records: the rest is not converted!");
  return false;
}

// A run that ends before its last record: `written` records are in the file.
bool EndedEarly(RecordEnd end, int64_t written, const RunCount& count) {
  if (end == RecordEnd::DataEnded) ReportEndedEarly("Data file", count.converted, count.planned);
  EndRun();
  if (end == RecordEnd::Stopped) ReportStopped(written, app.outputFileName);
  return false;
}

// The common records go a block at a time; none when they go one at a time.
std::optional<BlockRun> ConvertInBlocks(const RecordRun& conversion, const CopybookRun* copybook) {
  if (copybook) return std::nullopt;
  if (ConvertsInBlocks(conversion.steps)) return ConvertRecordBlocks(conversion, app.recAmount);
  if (MakesFixInBlocks(conversion.steps)) return MakeFixRecordBlocks(conversion, app.recAmount);
  return std::nullopt;
}

RecordEnd BlockEnd(BlockRun::End end) {
  switch (end) {
    case BlockRun::Stopped:
      return RecordEnd::Stopped;
    case BlockRun::DataEnded:
      return RecordEnd::DataEnded;
    case BlockRun::FieldTooLong:
      return RecordEnd::Failed;
    case BlockRun::Done:
      break;
  }
  return RecordEnd::Written;
}

// Writes app.recAmount records to app.outputFileName. False when the run ended inside.
bool WriteOutputFile(const RecordSteps& steps,
                     RunningNumberCounter& numbers,
                     RunCount& count,
                     CopybookRun* copybook) {
  // The shared text file may still hold a loaded structure file.
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  WrittenRecords written(app.outputFileName, count.converted);
  Progress progress{25, 4};
  CreateOutputFile(progress);
  const RecordRun conversion{steps, numbers, progress};
  // A record amount from a structure file or a line scan that stops at a lone CR can promise
  // more records than the file holds, and the file can shrink while it is read: nothing is
  // made up past its end.
  if (std::optional<BlockRun> run = ConvertInBlocks(conversion, copybook)) {
    count.converted += run->records;
    if (run->end == BlockRun::Done) {
      CloseOutput();
      return true;
    }
    if (run->end == BlockRun::FieldTooLong) ReportLongField(run->faultyField);
    return EndedEarly(BlockEnd(run->end), run->records, count);
  }
  for (int64_t number = 1; number <= app.recAmount; ++number) {
    RecordEnd end = ConvertRecord(conversion, number, copybook);
    if (end == RecordEnd::Written || end == RecordEnd::Skipped) {
      ++count.converted;
      continue;
    }
    return EndedEarly(end, number - 1, count);
  }
  CloseOutput();
  return true;
}

}  // namespace

void CommandConvertDataFile() {
  if (!ConversionMayRun()) return;
  if (ConvertWithRunProgress(
          app.dataFileName, app.dataFileHandle, app.dataFileSize, ConvertDataFile)) {
    ExclamationBox("DATFILE READY! INI_ALL!", "CHECK");
  }
  ConsoleClear();
  ResetOptions();
}

bool ConvertDataFile() {
  RewindDataFile();
  bool lastFile = false;
  int64_t fileNumber = 1;
  if (!MayWriteOutput()) {
    FileInQuestion about(app.outputFileName);
    ReportNotOverwritten();
    return false;
  }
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
  std::optional<CopybookRun> copybook;
  if (app.copybookOpen == 1) copybook = StartCopybookRun(steps);
  CopybookRun* copybookRun = copybook ? &*copybook : nullptr;
  do {
    if (plan.files >= 2) {
      const std::string writtenName = app.outputFileName;
      const int64_t writtenCount = app.recAmount;
      app.outputFileName = SplitFileName(unsplitName, fileNumber);
      lastFile = fileNumber == plan.files;
      app.recAmount = lastFile ? plan.lastCount : plan.perFile;
      ++fileNumber;
      if (!MayWriteOutput()) {
        // The split files already written stay.
        if (count.converted == 0) {
          FileInQuestion about(app.outputFileName);
          ReportNotOverwritten();
        } else {
          ReportStopped(writtenCount, writtenName);
        }
        return false;
      }
    }
    if (!WriteOutputFile(steps, numbers, count, copybookRun)) return false;
  } while (plan.files >= 2 && !lastFile);
  if (!ConvertedToTheEnd(steps, count)) return false;
  if (copybookRun) ReportEmptyFields(copybookRun->empty);
  return true;
}
