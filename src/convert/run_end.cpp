#include "convert/run_end.h"

#include "platform/platform.h"

void ReportNotOverwritten() {
  MessageBeep(48);
  MessageBox("File not overwritten! Nothing converted!", "CHECK", MB_ICONEXCLAMATION | MB_OK);
}

void ReportStopped(int64_t records, const std::string& fileName) {
  MessageBeep(48);
  MessageBox(
      "Converting stopped! " + std::to_string(records) + " Records in " + ShownName(fileName) + "!",
      "CHECK",
      MB_ICONEXCLAMATION | MB_OK);
}
