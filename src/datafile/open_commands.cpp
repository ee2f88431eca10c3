/*
 * Lets the user choose variable records and open a data file. The delimiter and format must be set
 * before opening, because OpenDataFile measures and counts the records by them; showing the first
 * page comes last, once the file is rewound.
 */
#include "datafile/open_commands.h"

#include "datafile/open_data_file.h"
#include "datafile/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/ask_delimiter.h"
#include "session/dialog_steps.h"
#include "session/open_files.h"
#include "session/option_marks.h"

void CommandVariableRecLength() {
  if (app.dbaseOpen == 1) {
    DropOpenDbaseTable();
    ErrorBox("dbase-files should be fix!");
    return;
  }
  if (app.dataFileOpen == 1) {
    MessageBeep(16);
    // The open file was measured under the earlier choice, so it is closed and the format goes
    // back to fixed; the user has to choose again before opening.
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
  // The open data file stays open until the new one replaces it.
  const FileDialog dialog{.filters = {{"All  files", "*.*"}},
                          .hasCustomFilter = true,
                          .customFilter = {"data files", "*.dat;*.txt"},
                          .defaultExtension = "dbf"};
  if (!ChooseFileToOpen(dialog, true)) return;
  app.freeSpace = FreeDiskSpace();
  OpenDataFile();
  ConsoleClear();
  ShowRecordPage();
}
