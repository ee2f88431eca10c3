/*
 * Carries an export from its checks to its closing box, while the caller's source supplies the
 * rows. CsvExportMayRun comes before WriteCsvFile, and EndCsvExport comes last, also after a run
 * that failed. The output goes through app.sharedText, which is closed again on each way out once
 * it has been created.
 */
#include "convert/csv_run.h"

#include "convert/progress.h"
#include "convert/run_end.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/reset_options.h"
#include "session/run_report.h"

namespace {

bool IsOpenFile(const std::string& name) {
  if (app.dbaseOpen == 1) return IsFileOpenAs(app.dbaseTable.file, name);
  return IsOpenDataFile(name);
}

}  // namespace

std::string CsvFileName(const std::string& outputFileName) {
  constexpr std::string_view kDat = ".dat";
  std::string name = outputFileName;
  // Only the ending .dat is replaced: out.dat gives out.csv, but out.txt gives out.txt.csv.
  if (name.ends_with(kDat)) name.erase(name.size() - kDat.size());
  return name + ".csv";
}

bool CsvExportMayRun(const std::string& csvName) {
  if (app.dbaseOpen != 1 && app.dataFileOpen != 1) {
    Refuse("No  File is Open!");
    return false;
  }
  // The export reads the open file while it writes, so the two must differ.
  if (IsOpenFile(csvName)) {
    Refuse("CSV file would overwrite the open file!");
    return false;
  }
  if (!Question("You want create a CSV-File ?")) return false;
  if (app.neededSpace > app.freeSpace) {
    Refuse("Not enough Disc-Space!!");
    return false;
  }
  return true;
}

int64_t WriteCsvFile(const std::string& csvName,
                     const std::string& header,
                     const CsvRecordSource& source) {
  if (FileExists(csvName)) {
    FileInQuestion about(csvName);
    if (!Question("File already exists! Overwrite?")) {
      ReportNotOverwritten();
      return -1;
    }
  }
  // The shared text file may still hold a loaded structure file.
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  TextCreate(app.sharedText, csvName);
  ConsoleClear();
  Progress progress{25, 4};
  ShowProgressLabels(progress, csvName);
  // Written as it stands, so the header must bring its own line end.
  if (!header.empty()) TextWrite(app.sharedText, header);
  CsvRow row;
  int64_t written = 0;
  for (int64_t number = 1;; ++number) {
    if (StopRequested(progress, csvName)) {
      TextClose(app.sharedText);
      ReportStopped(written, csvName);
      return -1;
    }
    // Also drops whatever the source left in the row before a Skip.
    StartRow(row);
    CsvStep step = source(number, row);
    if (step == CsvStep::End) break;
    if (step == CsvStep::Write) {
      EndRow(row);
      TextWrite(app.sharedText, row.line);
      // Skipped records advance number but not this count: three records with one skipped give 2.
      ++written;
    }
    ShowProgress(progress, number);
  }
  TextClose(app.sharedText);
  return written;
}

void EndCsvExport(bool complete) {
  if (complete) {
    ExclamationBox("CSVFILE READY!", "CHECK");
  }
  ConsoleClear();
  ResetOptions();
}
