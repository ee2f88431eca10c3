#include "datafile/scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/run_report.h"
#include "session/status_figures.h"

namespace {

// A record longer than this cannot be held with its end in a record buffer.
constexpr int32_t kLongestRecord = kRecordBufferSize - 1;

void AnnounceScan(const char* secondLine) {
  ExclamationBox("Search max. RecLength!", "Please Wait");
  ConsoleGoto(2, 3);
  ConsoleWrite("Search longest record!");
  ConsoleGoto(2, 4);
  ConsoleWrite(secondLine);
  ConsoleWriteLine();
}

// One record seen: a progress dot for every thousandth, and the longest so far.
void CountRecord(int64_t& count, int64_t length) {
  if (count % 1000 == 0) ConsoleWrite('.');
  ++count;
  if (length > app.recLength) app.recLength = static_cast<int32_t>(length);
}

std::string ScanLabel() {
  return "Scanning " + ShownFileName(app.dataFileName) + " for its records";
}

void ReportScan() {
  ShowRecordFigures();
  ExclamationBox("Search_Run Ready!", "Check");
}

}  // namespace

void ShowRecordFigures() {
  ConsoleGoto(2, 2);
  ConsoleWrite("max. RecLength:");
  ConsoleWrite(app.recLength);
  ConsoleGoto(2, 3);
  ConsoleWrite("Rec_Amount    :");
  ConsoleWrite(app.recAmount);
}

namespace {

void ScanLongestLine() {
  TextOpenRead(app.sharedText, app.dataFileName);
  AnnounceScan("Please wait!");
  // Once the text is closed, all of it has been read.
  RunProgress progress(
      ScanLabel(),
      [] {
        return TextIsOpen(app.sharedText) ? TextReadPosition(app.sharedText) : app.dataFileSize;
      },
      app.dataFileSize);
  // The page shown next reads its own records: the lines need only be counted, with a dot for
  // every thousandth.
  LineCount lines;
  int64_t dots = 0;
  while (TextCountLines(app.sharedText, kLongestRecord, lines)) {
    for (; dots < lines.lines / 1000; ++dots) ConsoleWrite('.');
  }
  if (lines.lines != 0 && static_cast<int64_t>(lines.longest) > app.recLength) {
    app.recLength = static_cast<int32_t>(lines.longest);
  }
  TextClose(app.sharedText);
  app.recAmount = lines.lines;
  ConsoleClear();
  app.netRecLength = static_cast<int16_t>(app.recLength);
  ReportScan();
}

void ScanLongestRecord() {
  RewindDataFile();
  int64_t count = 1;
  AnnounceScan("Read No.:");
  RunProgress progress(
      ScanLabel(), [] { return app.nextPosition; }, app.dataFileSize);
  while (app.nextPosition < app.dataFileSize) {
    int64_t block = std::min<int64_t>(kRecordBufferSize, app.dataFileSize - app.nextPosition);
    int64_t got = ByteRead(app.dataFileHandle, app.rawRecord.data(), block);
    if (got <= 0) break;  // the file is shorter than it was: nothing more to count
    // Every record that ends within the block is taken from it; the first one that does not
    // is read again from its own start. A block without any delimiter is one record.
    int64_t offset = 0;
    while (offset < got) {
      int64_t j = FindRecordDelimiter(app.rawRecord.data() + offset, got - offset);
      if (j < 0) {
        if (offset == 0) {
          CountRecord(count, got);
          offset = got;
        }
        break;
      }
      CountRecord(count, j);
      offset += j + 1;
    }
    app.nextPosition += offset;
    ByteSeek(app.dataFileHandle, app.nextPosition);
  }
  app.recAmount = count - 1;
  ConsoleClear();
  app.recLength = std::min(app.recLength, kLongestRecord);
  app.netRecLength = static_cast<int16_t>(app.recLength);
  app.recLength = app.recLength + 1;
  ReportScan();
  ConsoleClear();
  RewindDataFile();
}

}  // namespace

void ScanRecords() {
  if (app.recordDelimiter == "\n") {
    ScanLongestLine();
  } else {
    ScanLongestRecord();
  }
}
