/*
 * Turns menu choices into short calls to the session setters or the platform, with the file type
 * commands sharing ChooseFileTyp.
 */
#include "app/setting_commands.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/option_marks.h"

namespace {

void ChooseFileTyp(Command item) {
  CloseTableFile();
  SetFileTyp(item);
}

}  // namespace

void CommandOriginal() { ChooseFileTyp(kOriginal); }

void CommandAscii() { ChooseFileTyp(kAscii); }

void CommandFixRecLength() { SetRecordFormat(kFixRecLength); }

// The answer itself is stored, so No switches the option off even when it was on.
void CommandDeletedRecords() { SetIncludeDeleted(Question("Include Deleted Records?")); }

void CommandHelpIndex() { WinHelp("tessar.hlp", HELP_INDEX, 0); }

void CommandAbout() {
  MessageBeep(1);
  MessageBox(
      "Tessaron v1.2e - record file viewer and converter", "About", MB_ICONEXCLAMATION | MB_OK);
}

void CommandExit() { ConsoleDone(); }
