#include "app/setting_commands.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/open_files.h"

namespace {

void SetFileTyp(int command, const char* fileTyp) {
  CloseTableFile();
  CheckMenuItem(app.mainMenu, command, MF_CHECKED);
  for (int item : {400, 401, 403}) {
    if (item != command) CheckMenuItem(app.mainMenu, item, MF_UNCHECKED);
  }
  app.FileTyp = fileTyp;
}

}  // namespace

void CommandOriginal() { SetFileTyp(400, file_typ::kOriginal); }

void CommandAscii() { SetFileTyp(401, file_typ::kAscii); }

void CommandFixRecLength() {
  CheckMenuItem(app.mainMenu, 404, MF_CHECKED);
  CheckMenuItem(app.mainMenu, 405, MF_UNCHECKED);
  app.RecordFormat = record_format::kFix;
}

void CommandDeletedRecords() {
  bool include = Question("Include Deleted Records?");
  CheckMenuItem(app.mainMenu, 301, include ? MF_CHECKED : MF_UNCHECKED);
  app.includeDeletedOption = include ? 1 : 0;
}

void CommandHelpIndex() { WinHelp("tessar.hlp", HELP_INDEX, 0); }

void CommandAbout() {
  MessageBeep(1);
  MessageBox(
      "Tessaron v1.2e - record file viewer and converter", "About", MB_ICONEXCLAMATION | MB_OK);
}

void CommandExit() { ConsoleDone(); }
