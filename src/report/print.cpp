/*
 * Prints what is open to the printer as text. CommandPrintStruc creates the printer file, probes
 * it with a blank line, then runs the part for each open flag and closes the file. The parts share
 * app.printerFile and write in sequence, each ending with a form feed so that the next starts on a
 * new page.
 */
#include "report/print.h"

#include <algorithm>
#include <cstdio>

#include "copybook/layout_rows.h"
#include "dbase/error_report.h"
#include "dbase/reader.h"
#include "dbase/record_display.h"
#include "report/field_row.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/run_report.h"

namespace {

constexpr char kFormFeed = 12;
constexpr int kMaxPrintedLine = 255;

TextFile& Printer() { return app.printerFile; }

void PrintLine(std::string_view text = {}) {
  TextWrite(Printer(), text);
  TextWriteLine(Printer());
}

void PrintLine(std::string_view label, int64_t value) {
  TextWrite(Printer(), label);
  TextWrite(Printer(), value);
  TextWriteLine(Printer());
}

void PrintDbasePart() {
  DbaseTable& table = app.dbaseTable;
  PrintLine();
  PrintLine("File Name        :  " + ShownName(table.fileName));
  PrintLine("Number of Records:  ", table.recordCount);
  PrintLine("Size of File     :  ", ByteSize(table.file));
  PrintLine("Length of Header :  ", table.headerLength);
  PrintLine("Length Record    :  ", table.recordLength - 1);
  PrintLine();
  if (table.hasMemo) PrintLine("This file contains Memo fields.");
  if (table.header[0] == 2) PrintLine("dBASE 2.4 file");
  PrintLine(std::string(47, '-'));
  PrintLine(kFieldListHeader);
  for (int k = 1; k <= table.fieldCount; ++k) {
    // The heading comes again before rows 20, 40 and so on, so the first stretch has 19 rows and
    // later full ones 20.
    if (k % 20 == 0) {
      PrintLine();
      PrintLine(kFieldListHeader);
    }
    PrintLine(FieldRow(k, table.fields[k - 1]));
  }
  PrintLine(std::string(46, '_'));
  PrintLine();
  PrintLine();
  PrintLine("Sample Record:");
  PrintLine();
  for (int i = 1; i <= table.fieldCount; ++i) {
    const FieldDescriptor& field = table.fields[i - 1];
    std::string row = field.name;
    // Dashes mark a name wider than its field: an 8-character name over a field of length 5 prints
    // as the name, five dashes and the colon.
    if (field.length < field.name.size()) row += "-----";
    // Field values are indexed from 1, the descriptors from 0.
    PrintLine(row + ":    " + app.dbaseFieldValues[i]);
    if (!app.dbaseOk) ReportDbaseError(app.dbaseError);
  }
  PrintLine();
  PrintLine();
  PrintLine("RecNum:", ShownDbaseRecordNumber(table));
  PrintLine(std::string(1, kFormFeed));
}

void PrintByteTable() {
  // A record length taken from a structure file may claim more than workRecord holds.
  int last = std::min(app.recLength - 1, kRecordBufferSize);
  for (int p = 1; p <= last; ++p) {
    // Twelve characters hold the longest int, sign and closing NUL included.
    char position[12];
    std::snprintf(position, sizeof position, "%04d", p);
    TextWrite(Printer(), position);
    TextWrite(Printer(), ": ");
    TextWrite(Printer(), app.workRecord[p - 1]);
    TextWrite(Printer(), "   ");
    // The first line ends after position 5, the later ones after 11, 17 and so on, six entries
    // each.
    if ((p + 1) % 6 == 0) TextWriteLine(Printer());
  }
}

void PrintDataPart() {
  PrintLine();
  PrintLine("File Name        :  " + ShownName(app.dataFileName));
  PrintLine("Number of Records:  ", app.recAmount);
  PrintLine("Size of File     :  ", app.dataFileSize);
  PrintLine("Length Record    :  ", app.recLength);
  PrintLine();
  PrintByteTable();
  TextWrite(Printer(), kFormFeed);
  TextWriteLine(Printer());
}

// A copybook is printed as its layout.
void PrintCopybookPart() {
  PrintLine();
  for (const std::string& row : LayoutRows(app.copybook)) PrintLine(row);
  PrintLine(std::string(1, kFormFeed));
}

void PrintStructurePart() {
  // A loaded copybook also sets structureOpen, so it must be told apart here before
  // structureFileName is read as a text file.
  if (app.copybookOpen == 1) {
    PrintCopybookPart();
    return;
  }
  // sharedText may still be open from another use, so it is closed before it takes the structure
  // file.
  if (TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  TextOpenRead(app.sharedText, app.structureFileName);
  PrintLine();
  while (!TextEof(app.sharedText)) PrintLine(TextReadLine(app.sharedText, kMaxPrintedLine));
  PrintLine(std::string(1, kFormFeed));
}

bool PrinterReady() {
  // The tolerant mode leaves the outcome to be read from LastIoError, and the probe's blank line
  // stays at the top of the printout.
  TextWrite(Printer(), " ", 0, IoMode::Tolerant);
  TextWriteLine(Printer(), IoMode::Tolerant);
  return LastIoError() == 0;
}

}  // namespace

void CommandPrintStruc() {
  RunProgress progress(std::string("Printing to ") + kPrinterName);
  TextCreate(Printer(), kPrinterName);
  if (PrinterReady()) {
    if (app.dbaseOpen) PrintDbasePart();
    if (app.dataFileOpen) PrintDataPart();
    if (app.structureOpen) PrintStructurePart();
  } else {
    MessageBeep(16);
    StopBox("Printer not ready!");
  }
  TextClose(Printer());
  // This check comes after the printer's, so with nothing open and no printer ready both boxes
  // appear.
  if (!app.dbaseOpen && !app.dataFileOpen && !app.structureOpen) {
    MessageBeep(0);
    StopBox("No File is Open!");
  }
}
