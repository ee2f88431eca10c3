// The kOpenDbase command: choose a dBASE table, open it, derive the output names and show record 1.
#include "dbase/open_command.h"

#include "dbase/error_report.h"
#include "dbase/reader.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/name_stem.h"
#include "session/open_files.h"

namespace {

void DeriveDbaseNames() {
  app.dbaseRecordNumber = 1;
  // The path is kept whole: a cut one would name another file, or none.
  app.dbaseTable.fileName = app.chosenPath;
  // The cut never reaches into the folder: the outputs stay beside the table.
  const std::string& path = app.dbaseTable.fileName;
  size_t nameStart = path.find_last_of('/') + 1;
  app.baseName = path.substr(0, nameStart) + NameStem(path.substr(nameStart));
  app.outputFileName = app.baseName + ".dat";
  app.structureOutputName = app.baseName + ".str";
}

}  // namespace

void CommandOpenDbase() {
  if (!ChooseFileOfKind({"dbase Files", "*.dbf"}, "dbf")) return;
  app.freeSpace = FreeDiskSpace();
  ConsoleClear();
  DeriveDbaseNames();
  OpenDbaseTable(app.dbaseTable);
  if (app.dbaseOk) {
    app.dbaseOpen = 1;
    app.neededSpace = DbaseOutputBytes(app.dbaseTable);
  } else {
    ReportDbaseError(app.dbaseError);
  }
  ConsoleClear();
  ShowDbaseRecord(app.dbaseTable);
  if (!app.dbaseOk) ReportDbaseError(app.dbaseError);
  MessageBeep(0);
}
