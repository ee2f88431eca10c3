#include "datafile/display.h"
#include "datafile/open.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/ask_delimiter.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "session/reset_options.h"

void CommandVariableRecLength() {
  if (app.dbaseOpen == 1) {
    MessageBeep(1);
    ResetOptions();
    CloseOpenDbaseTable();
    ConsoleClear();
    ErrorBox("dbase-files should be fix!");
    return;
  }
  if (app.dataFileOpen == 1) {
    MessageBeep(16);
    CloseOpenDataFile();
    ConsoleClear();
    ErrorBox("Please select \"FileTyp->Variable Rec_Length\" before ->OPEN!");
    SetRecordFormat(kFixRecLength);
    return;
  }
  if (Question("Record-Delimiter CR/LF ($0D/$0A)?")) {
    app.recordDelimiter = "\n";  // stands for CR LF record ends
  } else {
    AskDelimiter(DelimiterKind::Record);
  }
  SetRecordFormat(kVariableRecLength);
}

void CommandOpenDataFile() {
  SetCurrentDir(app.currentDir);
  app.chosenPath.clear();
  FileDialog dialog;
  dialog.filters = {{"All  files", "*.*"}};
  dialog.filterIndex = 1;
  dialog.hasCustomFilter = true;
  dialog.customFilter = {"data files", "*.dat;*.txt"};
  dialog.defaultExtension = "dbf";
  dialog.mustExist = true;
  CloseOpenDbaseTable();
  if (!ChooseFileToOpen(dialog)) return;
  app.freeSpace = FreeDiskSpace();
  app.currentDir = GetCurrentDir();
  OpenDataFile();
  ConsoleClear();
  ShowRecordPage();
}
