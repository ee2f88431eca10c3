#include "convert/csv_copybook.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/copybook_record.h"
#include "convert/csv_records.h"
#include "convert/csv_run.h"
#include "copybook/empty_fields.h"
#include "copybook/input_fields.h"
#include "copybook/number_decode.h"
#include "copybook/number_text.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/open_files.h"
#include "translate/load_table.h"
#include "translate/table_file.h"

namespace {

struct CopybookCsv {
  std::vector<CopybookField> columns;
  Utf8Table table;  // for the text fields
  EmptyFields empty;
};

std::vector<CopybookField> Columns() {
  std::vector<CopybookField> columns;
  for (const CopybookField& field : app.copybook.fields) {
    if (!field.filler && !field.redefining) columns.push_back(field);
  }
  return columns;
}

std::string Header(const std::vector<CopybookField>& columns) {
  CsvRow row;
  StartRow(row);
  for (const CopybookField& field : columns) AddText(row, field.name);
  EndRow(row);
  return row.line;
}

void AddNumber(CopybookCsv& csv,
               const CopybookField& field,
               const std::optional<std::string>& text,
               int64_t number,
               CsvRow& row) {
  if (!text) NoteEmptyField(csv.empty, number, field.name);
  AddText(row, text ? std::string_view(*text) : std::string_view());
}

// A record in the copybook's layout, its EBCDIC bytes at their offsets.
void AddRecordValues(CopybookCsv& csv, const unsigned char* record, int64_t number, CsvRow& row) {
  for (const CopybookField& field : csv.columns) {
    const unsigned char* bytes = record + field.offset;
    if (field.numeric) {
      AddNumber(csv, field, NumberValueText(field, bytes), number, row);
    } else {
      auto text = reinterpret_cast<const char*>(bytes);
      AddPaddedValue(row, csv.table, std::string_view(text, static_cast<size_t>(field.length)));
    }
  }
}

// A delimited text record: its fields in the copybook's order, as the way back takes them.
void AddInputValues(CopybookCsv& csv,
                    const std::vector<std::string>& inputs,
                    int64_t number,
                    CsvRow& row) {
  size_t k = 0;
  for (const CopybookField& field : csv.columns) {
    std::string_view value = k < inputs.size() ? std::string_view(inputs[k]) : std::string_view();
    ++k;
    if (!field.numeric) {
      AddPaddedValue(row, csv.table, value);
      continue;
    }
    Number parsed;
    bool valid = ReadNumberInput(field, value, parsed) == NumberInput::Ok;
    AddNumber(
        csv, field, valid ? std::optional(NumberText(field, parsed)) : std::nullopt, number, row);
  }
}

}  // namespace

bool ExportCopybookFile() {
  const DataLayout layout = CurrentLayout();
  const auto length = static_cast<size_t>(app.copybook.recordLength);
  // Delimited records with a field delimiter are text; all others hold the copybook's bytes.
  const bool text = layout.variable && layout.fieldDelimiter >= 0;
  // The table of the code page in use, whatever FileTyp says: the numbers are EBCDIC anyway.
  if (!text && !LoadTable("ebctoans.con", app.translationTables.ebcToAns)) return false;
  CloseTableFile();
  CopybookCsv csv{Columns(), text ? Utf8TableForFileTyp() : Utf8TableForEbcdic(), {}};
  // A fixed record with its CR LF may be longer than rawRecord.
  std::vector<unsigned char> record(std::max(length, static_cast<size_t>(app.recLength)));
  ByteSeek(app.dataFileHandle, 0);
  bool early = false;
  auto source = [&](int64_t number, CsvRow& row) {
    if (!layout.variable) {
      // The bytes after the last whole record are no record; a file that has shrunk since it
      // was opened ends early.
      if (ByteRead(app.dataFileHandle, record.data(), app.recLength) < app.copybook.recordLength) {
        early = BytePos(app.dataFileHandle) < app.dataFileSize - app.dataFileSize % app.recLength;
        return CsvStep::End;
      }
      AddRecordValues(csv, record.data(), number, row);
      return CsvStep::Write;
    }
    std::optional<std::string_view> read = NextDataRecord(layout, early);
    if (!read) return CsvStep::End;
    std::string_view data = *read;
    if (text) {
      AddInputValues(csv,
                     InputFields(data.data(),
                                 static_cast<int>(data.size()),
                                 layout.fieldDelimiter,
                                 layout.textDelimiter),
                     number,
                     row);
    } else {
      // What a short record lacks reads as blanks.
      std::memset(record.data(), kEbcdicBlank, length);
      std::memcpy(record.data(), data.data(), std::min(length, data.size()));
      AddRecordValues(csv, record.data(), number, row);
    }
    return CsvStep::Write;
  };
  int64_t written = WriteCsvFile(CsvFileName(app.outputFileName), Header(csv.columns), source);
  if (!AllDataWritten(written, early)) return false;
  ReportEmptyFields(csv.empty);
  return true;
}
