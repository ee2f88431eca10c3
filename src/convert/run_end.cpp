/*
 * Puts the figures and names handed in into the text of one closing box each; nothing is returned,
 * so the caller learns nothing here about how the box was answered.
 */
#include "convert/run_end.h"

#include "platform/platform.h"
#include "session/dialog_steps.h"

void ReportNotOverwritten() { ExclamationBox("File not overwritten! Nothing converted!", "CHECK"); }

void ReportStopped(int64_t records, const std::string& fileName) {
  ExclamationBox(
      "Converting stopped! " + std::to_string(records) + " Records in " + ShownName(fileName) + "!",
      "CHECK");
}

void ReportEndedEarly(const std::string& what, int64_t found, int64_t expected) {
  MessageBeep(1);
  StopBox(what + " ends early: " + std::to_string(found) + " of " + std::to_string(expected) +
          " Records found!");
}
