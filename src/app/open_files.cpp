/*
 * Closes the open table or data file, guarded by the flags in `app` so that a second call does
 * nothing, and stores the choice made in the file dialog.
 */
#include "app/open_files.h"

#include "app/app_state.h"
#include "app/dialog_steps.h"
#include "app/reset_options.h"
#include "dbase/reader.h"

void CloseOpenDbaseTable() {
  if (app.dbaseOpen != 1) return;
  CloseDbaseTable(app.dbaseTable);
  app.dbaseOpen = 0;
}

void CloseOpenDataFile() {
  if (app.dataFileOpen != 1) return;
  ByteClose(app.dataFileHandle);
  app.dataFileOpen = 0;
}

void RefuseForOpenDbaseTable(const std::string& text) {
  ErrorBox(text);
  MessageBeep(1);
  ResetOptions();
  CloseOpenDbaseTable();
  ConsoleClear();
}

bool ChooseFileToOpen(const FileDialog& dialog) {
  ChosenFile chosen;
  // When the dialog gives no choice, the earlier path and title stay.
  if (!ChooseFile(dialog, chosen)) return false;
  app.chosenPath = chosen.path;
  app.chosenTitle = chosen.title;
  return true;
}
