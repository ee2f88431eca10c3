/*
 * Shows on the console what is open, reading it from app. CommandInfoStruc picks the parts by the
 * open flags: the dBASE table with its field list, the data file's figures, then a loaded
 * copybook's layout. A stop box answers when there is none of these.
 */
#include "report/info.h"

#include "copybook/load_command.h"
#include "datafile/record_format.h"
#include "report/field_row.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"

namespace {

void WriteLine(std::string_view label, int64_t value, int width) {
  ConsoleWrite(label);
  ConsoleWrite(value, width);
  ConsoleWriteLine();
}

void WriteLine(std::string_view label, std::string_view value) {
  ConsoleWrite(label);
  ConsoleWrite(value);
  ConsoleWriteLine();
}

void ShowDbaseFieldList(DbaseTable& table) {
  WriteLine(kFieldListHeader, "");
  for (int i = 0; i < table.fieldCount; ++i) WriteLine(FieldRow(i + 1, table.fields[i]), "");
}

void ShowDbaseInfo() {
  DbaseTable& table = app.dbaseTable;
  ConsoleClear();
  int64_t fileSize = ByteSize(table.file);
  WriteLine("File Name: ", ShownName(table.fileName));
  WriteLine("Number of Records: ", table.recordCount, 10);
  WriteLine("Size of File: ", fileSize, 15);
  WriteLine("Length of Header: ", table.headerLength, 11);
  // The first byte of a dBASE record is its deletion mark, which is not counted here.
  WriteLine("Length of One Record: ", table.recordLength - 1, 7);
  if (table.hasMemo) WriteLine("This file contains Memo fields.", "");
  if (table.header[0] == 2) WriteLine("dBASE 2.4 file", "");
  ConsoleWriteLine();
  ShowDbaseFieldList(table);
}

void ShowDataFileInfo() {
  ConsoleClear();
  bool fixedWithLineEnd =
      app.RecordFormat == record_format::kFix && app.CrLfFlag == crlf_flag::kYes;
  // Showing the figures also sets app.netRecLength: a fixed record of 82 bytes with a two-byte
  // line end gives 80.
  app.netRecLength =
      static_cast<int16_t>(fixedWithLineEnd ? app.recLength - LineEndLength() : app.recLength);
  ConsoleWriteLine();
  ConsoleWriteLine();
  WriteLine("File Name :         ", ShownName(app.dataFileName));
  WriteLine("File size in bytes: ", app.dataFileSize, 0);
  WriteLine("Record Length:      ", app.netRecLength, 0);
  WriteLine("Record Amount:      ", app.recAmount, 0);
}

}  // namespace

void CommandInfoStruc() {
  if (app.dbaseOpen) ShowDbaseInfo();
  if (app.dataFileOpen) ShowDataFileInfo();
  if (app.copybookOpen == 1) {
    // The parts above clear the console themselves; clearing again after them would wipe what they
    // wrote.
    if (!app.dbaseOpen && !app.dataFileOpen) ConsoleClear();
    ConsoleWriteLine();
    ShowCopybookLayout();
  } else if (!app.dbaseOpen && !app.dataFileOpen) {
    StopBox("No File is Open!");
  }
}
