// The kExportCsv command: the open dBASE table or data file as a CSV file in UTF-8.
#include "convert/csv_export.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "convert/csv_fields.h"
#include "convert/csv_run.h"
#include "datafile/record_format.h"
#include "dbase/display.h"
#include "dbase/reader.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"

namespace {

// The names of the table's fields but its memo fields, whose .dbt is not read.
std::string TableHeader(const Utf8Table& table) {
  CsvRow row;
  StartRow(row);
  for (const FieldDescriptor& field : app.dbaseTable.fields) {
    if (field.type != 'M') AddValue(row, table, field.name);
  }
  EndRow(row);
  return row.line;
}

CsvStep TableRecord(const Utf8Table& table, int64_t number, CsvRow& row, int64_t& found) {
  if (number > app.dbaseRecordCount) return CsvStep::End;
  ReadDbaseRecord(app.dbaseTable, static_cast<int32_t>(number));
  // A table that ends early: what exists is written, nothing is made up for the rest.
  if (!app.dbaseOk) return CsvStep::End;
  found = number;
  if (!app.includeDeletedOption && app.rawRecord[0] == '*') return CsvStep::Skip;
  // workRecord holds the record without its deletion flag, which is byte 0 of a field offset.
  for (const FieldDescriptor& field : app.dbaseTable.fields) {
    if (field.type == 'M') continue;
    AddValue(row, table, std::string_view(app.workRecord.data() + field.offset - 1, field.length));
  }
  return CsvStep::Write;
}

void ExportTable() {
  const Utf8Table table = Utf8TableForFileTyp();
  int64_t found = 0;
  int64_t written = WriteCsvFile(
      CsvFileName(app.outputFileName), TableHeader(table), [&](int64_t number, CsvRow& row) {
        return TableRecord(table, number, row, found);
      });
  if (written >= 0 && found < app.dbaseRecordCount) {
    MessageBeep(1);
    StopBox("Table ends early: " + std::to_string(found) + " of " +
            std::to_string(app.dbaseRecordCount) + " Records found!");
  }
}

// How the records of the open data file are read and split, fixed for one run.
struct DataLayout {
  bool variable = false;
  int recordDelimiter = -1;
  int readLength = 0;  // bytes of a fixed record
  int dataLength = 0;  // the same without its own line end
  int fieldDelimiter = -1;
  int textDelimiter = -1;
  bool structure = false;
};

DataLayout CurrentLayout() {
  DataLayout layout;
  layout.variable = RecordsAreVariable();
  layout.recordDelimiter = DelimiterByte(app.recordDelimiter);
  layout.readLength = std::clamp(app.recLength, 1, kRecordBufferSize);
  layout.dataLength = layout.readLength;
  if (app.CrLfFlag == crlf_flag::kYes) layout.dataLength = std::max(0, layout.dataLength - 2);
  if (app.fieldDelimiter != " ") layout.fieldDelimiter = DelimiterByte(app.fieldDelimiter);
  if (app.textDelimiter != " ") layout.textDelimiter = DelimiterByte(app.textDelimiter);
  layout.structure = layout.fieldDelimiter < 0 && HasStructureFields();
  return layout;
}

// The next record's data in rawRecord, NUL bytes kept: they decode as blanks. A variable
// record runs to its delimiter, or is the bytes read when none comes within 2000 bytes.
std::string_view ReadData(const DataLayout& layout) {
  char* raw = app.rawRecord.data();
  ByteFile& file = app.dataFileHandle;
  if (!layout.variable) {
    int64_t got = ByteRead(file, raw, layout.readLength);
    return std::string_view(raw, static_cast<size_t>(std::min<int64_t>(got, layout.dataLength)));
  }
  int64_t start = BytePos(file);
  auto got = static_cast<size_t>(ByteRead(file, raw, kRecordBufferSize));
  const void* end =
      layout.recordDelimiter < 0 ? nullptr : std::memchr(raw, layout.recordDelimiter, got);
  if (!end) return std::string_view(raw, got);
  size_t length = static_cast<size_t>(static_cast<const char*>(end) - raw);
  ByteSeek(file, start + static_cast<int64_t>(length) + 1);
  if (layout.recordDelimiter == '\n' && length > 0 && raw[length - 1] == '\r') --length;
  return std::string_view(raw, length);
}

// The data end where the file does, or at a DOS end-of-file byte that is the last byte.
bool DataEnded() {
  int64_t position = BytePos(app.dataFileHandle);
  if (position >= app.dataFileSize) return true;
  if (position + 1 != app.dataFileSize) return false;
  char last = 0;
  ByteRead(app.dataFileHandle, &last, 1);
  ByteSeek(app.dataFileHandle, position);
  return last == '\x1A';
}

CsvStep DataRecord(const DataLayout& layout, const Utf8Table& table, CsvRow& row) {
  if (DataEnded()) return CsvStep::End;
  std::string_view data = ReadData(layout);
  if (layout.fieldDelimiter >= 0) {
    AddDelimitedValues(row, table, data, layout.fieldDelimiter, layout.textDelimiter);
  } else if (layout.structure) {
    AddStructureValues(row, table, data);
  } else {
    AddValue(row, table, data);
  }
  return CsvStep::Write;
}

void ExportDataFile() {
  const Utf8Table table = Utf8TableForFileTyp();
  const DataLayout layout = CurrentLayout();
  ByteSeek(app.dataFileHandle, 0);
  WriteCsvFile(CsvFileName(app.outputFileName), "", [&](int64_t, CsvRow& row) {
    return DataRecord(layout, table, row);
  });
}

}  // namespace

void CommandExportCsv() {
  const std::string csvName = CsvFileName(app.outputFileName);
  if (!CsvExportMayRun(csvName)) return;
  bool dbase = app.dbaseOpen == 1;
  if (dbase) {
    ExportTable();
  } else {
    ExportDataFile();
  }
  EndCsvExport();
  if (dbase) ShowDbaseRecord(app.dbaseTable);
}
