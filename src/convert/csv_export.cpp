// The kExportCsv command: the open dBASE table or data file as a CSV file in UTF-8.
#include "convert/csv_export.h"

#include <string>
#include <string_view>

#include "convert/csv_copybook.h"
#include "convert/csv_fields.h"
#include "convert/csv_records.h"
#include "convert/csv_run.h"
#include "convert/run_end.h"
#include "dbase/reader.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"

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

// True when every record was read.
bool ExportTable() {
  const Utf8Table table = Utf8TableForFileTyp();
  int64_t found = 0;
  int64_t written = WriteCsvFile(
      CsvFileName(app.outputFileName), TableHeader(table), [&](int64_t number, CsvRow& row) {
        return TableRecord(table, number, row, found);
      });
  if (written < 0) return false;
  if (found < app.dbaseRecordCount) {
    ReportEndedEarly("Table", found, app.dbaseRecordCount);
    return false;
  }
  return true;
}

CsvStep DataRecord(const DataLayout& layout, const Utf8Table& table, CsvRow& row, bool& early) {
  std::optional<std::string_view> read = NextDataRecord(layout, early);
  if (!read) return CsvStep::End;
  std::string_view data = *read;
  if (layout.fieldDelimiter >= 0) {
    AddDelimitedValues(row, table, data, layout.fieldDelimiter, layout.textDelimiter);
  } else if (layout.structure) {
    AddStructureValues(row, table, data);
  } else {
    AddValue(row, table, data);
  }
  return CsvStep::Write;
}

// True when the data ran to the end of the file.
bool ExportDataFile() {
  const Utf8Table table = Utf8TableForFileTyp();
  const DataLayout layout = CurrentLayout();
  ByteSeek(app.dataFileHandle, 0);
  bool early = false;
  int64_t written = WriteCsvFile(CsvFileName(app.outputFileName), "", [&](int64_t, CsvRow& row) {
    return DataRecord(layout, table, row, early);
  });
  return AllDataWritten(written, early);
}

}  // namespace

void CommandExportCsv() {
  const std::string csvName = CsvFileName(app.outputFileName);
  if (!CsvExportMayRun(csvName)) return;
  bool dbase = app.dbaseOpen == 1;
  if (dbase) {
    EndCsvExport(ExportTable());
  } else if (app.copybookOpen == 1) {
    EndCsvExport(ExportCopybookFile());
  } else {
    EndCsvExport(ExportDataFile());
  }
  if (dbase) ShowDbaseRecord(app.dbaseTable);
}
