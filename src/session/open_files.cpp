/*
 * Closes and chooses the files a session works on, with the open flags in app as the shared state.
 * Each guarded close tests its flag first and clears it afterwards, so a second call does nothing.
 * Choosing a file closes the open table before the dialog shows, so a cancelled dialog leaves it
 * closed and chosenPath empty.
 */
#include "session/open_files.h"

#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/reset_options.h"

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

void RewindDataFile() {
  app.nextPosition = 0;
  ByteSeek(app.dataFileHandle, 0);
}

void DropOpenDbaseTable() {
  MessageBeep(1);
  ResetOptions();
  // ResetOptions closes the data file and the table file, but not the dBASE table.
  CloseOpenDbaseTable();
  ConsoleClear();
}

void RefuseForOpenDbaseTable(const std::string& text) {
  ErrorBox(text);
  DropOpenDbaseTable();
}

bool IsOpenDataFile(const std::string& name) {
  return app.dataFileOpen == 1 && IsFileOpenAs(app.dataFileHandle, name);
}

bool ChooseFileToOpen(const FileDialog& dialog, bool keepDataFile) {
  SetCurrentDir(app.currentDir);
  app.chosenPath.clear();
  CloseOpenDbaseTable();
  if (!keepDataFile) CloseOpenDataFile();
  ChosenFile chosen;
  if (!ChooseFile(dialog, chosen)) return false;
  app.chosenPath = chosen.path;
  app.chosenTitle = chosen.title;
  app.currentDir = GetCurrentDir();
  return true;
}

bool ChooseFileOfKind(const FileFilter& kind, const std::string& extension) {
  return ChooseFileToOpen({.filters = {kind}, .defaultExtension = extension});
}

void CloseDbaseTable(DbaseTable& table) {
  app.dbaseError = 0;
  ByteClose(table.file, IoMode::Tolerant);
  app.dbaseError = static_cast<int16_t>(LastIoError());
  if (app.dbaseError == 0) {
    // clear() could keep the capacity; assigning a new vector drops it. After a failed close the
    // buffers stay.
    table.recordBuffer = std::vector<char>();
    table.longData = std::vector<char>();
    table.fields = std::vector<FieldDescriptor>();
  }
  app.dbaseOk = app.dbaseError == 0;
}

void CloseTableFile() {
  if (app.tableFileOpen == 1) {
    TextClose(app.tableFile);
    app.tableFileOpen = 0;
  }
}
