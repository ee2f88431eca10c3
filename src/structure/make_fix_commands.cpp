/*
 * Turns two options for variable records on or off by asking the user. A refusal goes through
 * ResetOptions, which closes the data file, so the command returns at once with no page to show.
 * Accepting the fix length also settles the delimiters first, because a structure search started
 * from here reads them.
 */
#include "structure/make_fix_commands.h"

#include <string>

#include "datafile/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/ask_delimiter.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "session/reset_options.h"
#include "structure/search.h"

namespace {

// Both commands end on the first page of the data file.
void RestartPage() {
  if (app.dataFileOpen == 1) ShowFirstPage();
}

// Both options work on variable records only: with fixed ones every option is reset.
bool RefusedForFixedRecords() {
  if (app.RecordFormat != record_format::kFix) return false;
  MessageBeep(16);
  ResetOptions();
  ErrorBox("You should open a variable file first!");
  return true;
}

void AskOptionalDelimiter(const char* question, DelimiterKind kind, std::string& delimiter) {
  if (Question(question)) {
    AskDelimiter(kind);
  } else {
    // Empty means none; the space that ResetOptions sets would count as a delimiter.
    delimiter.clear();
  }
}

}  // namespace

void CommandMakeFix() {
  if (app.dbaseOpen == 1) {
    RefuseForOpenDbaseTable("dbase-files should be fix!");
    return;
  }
  if (!Question("You want create a fix RecLength?")) {
    SetMakeFix(false);
    RestartPage();
    return;
  }
  if (RefusedForFixedRecords()) return;
  SetMakeFix(true);
  AskOptionalDelimiter("Are there any Field-Delimiter?", DelimiterKind::Field, app.fieldDelimiter);
  AskOptionalDelimiter("Are there any Text-Delimiter?", DelimiterKind::Text, app.textDelimiter);
  // Searches only when a field delimiter is set, no structure is open yet and there is a file to
  // read.
  if (!app.fieldDelimiter.empty() && app.structureOpen == 0 && app.dataFileOpen == 1) {
    SearchStructure();
  }
  RestartPage();
}

void CommandErrorLog() {
  if (RefusedForFixedRecords()) {
    SetErrorLog(false);
    return;
  }
  bool log = Question("LOGFile during Structure_Check?");
  MessageBeep(0);
  // SearchStructure turns the option off again after one log.
  SetErrorLog(log);
  RestartPage();
}
