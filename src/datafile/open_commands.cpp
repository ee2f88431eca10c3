#include "app/app_state.h"
#include "app/ask_delimiter.h"
#include "app/dialog_steps.h"
#include "app/reset_options.h"
#include "datafile/display.h"
#include "datafile/open.h"
#include "dbase/reader.h"
#include "platform/platform.h"

void CommandVariableRecLength() {
  if (app.dbaseOpen == 1) {
    MessageBeep(1);
    ResetOptions();
    CloseDbaseTable(app.dbaseTable);
    app.dbaseOpen = 0;
    ConsoleClear();
    ErrorBox("dbase-files should be fix!");
    return;
  }
  if (app.dataFileOpen == 1) {
    MessageBeep(16);
    ByteClose(app.dataFileHandle);
    app.dataFileOpen = 0;
    ConsoleClear();
    ErrorBox("Please select \"FileTyp->Variable Rec_Length\" before ->OPEN!");
    CheckMenuItem(app.mainMenu, 404, MF_CHECKED);
    CheckMenuItem(app.mainMenu, 405, MF_UNCHECKED);
    app.RecordFormat = "FIX";
    return;
  }
  if (Question("Record-Delimiter CR/LF ($0D/$0A)?")) {
    app.recordDelimiter = "\n";  // stands for CR LF record ends
  } else {
    AskDelimiter(DelimiterKind::Record);
  }
  CheckMenuItem(app.mainMenu, 404, MF_UNCHECKED);
  CheckMenuItem(app.mainMenu, 405, MF_CHECKED);
  app.RecordFormat = "VARIABLE";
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
  if (app.dbaseOpen == 1) {
    CloseDbaseTable(app.dbaseTable);
    app.dbaseOpen = 0;
  }
  ChosenFile chosen;
  if (!ChooseFile(dialog, chosen)) return;
  app.chosenPath = chosen.path;
  app.chosenTitle = chosen.title;
  app.freeSpace = FreeDiskSpace();
  app.currentDir = GetCurrentDir();
  OpenDataFile();
  ConsoleClear();
  ShowRecordPage();
}
