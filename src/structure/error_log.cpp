/*
 * Writes the log of a structure run as text to app.sharedText. OpenErrorLog must come first,
 * WriteWrongRecord then adds an entry for the record passed to it, and CloseErrorLog ends with the
 * totals. Other steps use sharedText too, so nothing else may open it in between.
 */
#include "structure/error_log.h"

#include <string_view>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"

namespace {

void WriteLine(std::string_view text) {
  TextWrite(app.sharedText, text);
  TextWriteLine(app.sharedText);
}

void WriteLabelLine(std::string_view label, int64_t value) {
  TextWrite(app.sharedText, label);
  TextWrite(app.sharedText, value);
  TextWriteLine(app.sharedText);
}

}  // namespace

void OpenErrorLog() {
  TextCreate(app.sharedText, kErrorLogName);
  ExclamationBox("LogFile Open!", "Check");
  TextWrite(app.sharedText, "File Name        :  ");
  WriteLine(ShownName(app.dataFileName));
}

// Call it while recordFieldCount and recordNumber still describe this record: they are read from
// the run, not from the record.
void WriteWrongRecord(const StructureRun& run, const RunRecord& record) {
  WriteLine("--------------------------------------------------------");
  TextWrite(app.sharedText, "Find Field_Amount: ");
  TextWrite(app.sharedText, static_cast<int>(run.recordFieldCount), 3);
  TextWrite(app.sharedText, " RecNo: ");
  TextWrite(app.sharedText, run.recordNumber);
  TextWriteLine(app.sharedText);
  // The record less its last byte (the CR of a CR LF line, the LF of a Unix line), up to a
  // zero byte.
  std::string_view text(record.bytes, record.length - 1);
  // With no zero byte find gives npos, and substr then keeps the whole text.
  WriteLine(text.substr(0, text.find('\0')));
}

void CloseErrorLog(const StructureRun& run) {
  WriteLine("----------------------------------------");
  WriteLabelLine("Number of Records:  ", app.recAmount);
  WriteLabelLine("Size of File     :  ", app.dataFileSize);
  WriteLabelLine("Length Record    :  ", app.recLength);
  WriteLabelLine("max. FieldCount  :  ", app.fieldAmount);
  WriteLabelLine("Wrong Records    :  ", run.wrongRecords);
  TextClose(app.sharedText);
}
