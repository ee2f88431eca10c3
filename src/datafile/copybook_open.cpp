#include "datafile/copybook_open.h"

#include <algorithm>

#include "copybook/layout_rows.h"
#include "datafile/scan.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/loaded_copybook.h"
#include "session/mode_words.h"
#include "session/needed_space.h"

namespace {

// A file of fixed records may carry CR LF after each: it is looked for after the first record.
bool RecordsEndWithCrLf(int32_t length) {
  if (app.dataFileSize < int64_t{length} + 2) return false;
  char lineEnd[2] = {};
  ByteSeek(app.dataFileHandle, length);
  ByteRead(app.dataFileHandle, lineEnd, 2);
  return lineEnd[0] == '\r' && lineEnd[1] == '\n';
}

// Binary numbers may hold the byte 0x0A, so the record length never comes from a line feed.
void OpenFixed() {
  int32_t length = app.structRecLength;
  bool crLf = RecordsEndWithCrLf(length);
  app.CrLfFlag = crLf ? crlf_flag::kYes : crlf_flag::kNo;
  app.recLength = crLf ? length + 2 : length;
  app.recAmount = app.dataFileSize / app.recLength;
  ShowRecordFigures();
  ExclamationBox("Structure_Read Ready!", "Check");
  int64_t textLength = std::max(TextRecordLength(app.copybook) + 2, app.recLength);
  app.neededSpace = EstimateOutputBytes(app.recAmount * textLength);
}

// Delimited records are read at their delimiter as without a copybook; it gives the layout of
// the output only.
void OpenVariable() {
  app.CrLfFlag = app.recordDelimiter == "\n" ? crlf_flag::kYes : crlf_flag::kNo;
  app.recLength = 0;
  ScanRecords();
  app.neededSpace = EstimateOutputBytes(app.recAmount * (int64_t{app.structRecLength} + 2));
}

}  // namespace

bool OpenByCopybook() {
  if (app.copybookOpen != 1) return false;
  if (!Question("Structure is Open! Use it?", "Check")) {
    UnloadCopybook();
    return false;
  }
  if (RecordsAreVariable()) {
    OpenVariable();
  } else {
    OpenFixed();
  }
  ConsoleClear();
  return true;
}
