// One console row per field of the current record, then the record number.
#include "dbase/record_display.h"

#include <array>
#include <cstring>
#include <string>

#include "dbase/error_report.h"
#include "dbase/reader.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/option_marks.h"

namespace {

constexpr int kValueColumn = 20;

void RefuseEbcdicDisplay() {
  MessageBeep(1);
  StopBox("No dbase in EBCDIC possible!");
  SetFileTyp(kOriginal);
}

}  // namespace

void ShowDbaseRecord(DbaseTable& table) {
  // An empty table is a sound table: its fields show without values, and no record is read.
  const bool hasRecords = table.recordCount > 0;
  for (int i = 1; i <= table.fieldCount; ++i) {
    const FieldDescriptor& field = table.fields[i - 1];
    ConsoleGoto(1, ConsoleRow() + 1);
    // Every field reads the record afresh, so a failing read is reported at the first field.
    if (hasRecords) ReadDbaseRecord(table, app.dbaseRecordNumber);

    // recordBuffer keeps NUL bytes: the value ends at the field's first one.
    std::array<char, 512> value{};
    if (hasRecords) {
      std::memcpy(value.data(), table.recordBuffer.data() + field.offset, field.length);
    }
    if (app.FileTyp == file_typ::kAscii) OemToAnsi(value.data());
    if (app.FileTyp == file_typ::kEbcdic) RefuseEbcdicDisplay();
    app.dbaseFieldValues[i] = value.data();
    if (!app.dbaseOk) ReportDbaseError(app.dbaseError);

    ConsoleWrite(hasRecords ? table.recordBuffer[0] : ' ');
    ConsoleWrite(field.name);
    size_t nameLength = field.name.size();
    size_t blanks = field.length >= nameLength ? field.length - nameLength + 1 : 1;
    ConsoleWrite(std::string(blanks, ' '));
    ConsoleGoto(kValueColumn, ConsoleRow());
    if (field.type == 'M') ConsoleWrite("Memo      ");
    ConsoleWrite(app.dbaseFieldValues[i]);
  }
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWrite("RecNum:");
  ConsoleWrite(ShownDbaseRecordNumber(table));
}

int32_t ShownDbaseRecordNumber(const DbaseTable& table) {
  return table.recordCount > 0 ? app.dbaseRecordNumber : 0;
}
