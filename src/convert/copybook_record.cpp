/*
 * Converts data records one at a time through a copybook, from fixed EBCDIC records to text lines
 * or from delimited text to EBCDIC records. StartCopybookRun fixes the direction and the fields;
 * ConvertCopybookRecord then builds a record in app.workRecord, copies it back to app.rawRecord,
 * adds the insert string, writes it and tallies its bytes. Both buffers are shared, so one record
 * must be finished before the next is read. Number fields that cannot be decoded are noted in the
 * run, while input that does not fit its field gives Failed.
 */
#include "convert/copybook_record.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "convert/output_tally.h"
#include "copybook/input_fields.h"
#include "copybook/layout_rows.h"
#include "copybook/number_decode.h"
#include "copybook/number_encode.h"
#include "copybook/number_text.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"

namespace {

// Unsigned views of the buffers, because a byte of 128 or more taken from a signed char would be a
// negative table index.
unsigned char* Raw() { return reinterpret_cast<unsigned char*>(app.rawRecord.data()); }
unsigned char* Work() { return reinterpret_cast<unsigned char*>(app.workRecord.data()); }

void EndWithCrLf(unsigned char* record, int& length) {
  record[length++] = '\r';
  record[length++] = '\n';
}

// The insert string is in the input's character set; the record around it is already in the
// output's.
void TranslateInsert(const RecordSteps& steps, int length) {
  if (steps.insert == InsertPlace::None) return;
  int start = 0;
  if (steps.insert == InsertPlace::Suffix) {
    // A suffix stands before the line end: 80 data bytes, an insert of 5 and CR LF give length 87,
    // so the insert starts at 87 - 2 - 5 = 80.
    start = (steps.lineEnd ? length - 2 : length) - steps.insertLength;
  }
  TranslateBytes(steps.table, Raw() + start, static_cast<size_t>(steps.insertLength));
}

// A fixed EBCDIC record as text: text fields through the table, numbers in display form.
// -1 when the data end before the record does.
int BuildTextRecord(CopybookRun& run) {
  unsigned char* raw = Raw();
  auto got = static_cast<int>(ByteRead(app.dataFileHandle, raw, app.recLength));
  if (got < app.recLength) return -1;
  std::memset(raw + got, 0, static_cast<size_t>(kRecordBufferSize - got));
  app.nextPosition = BytePos(app.dataFileHandle);
  const ByteTable& table = run.steps.table.bytes;
  // Built in the second buffer, since a number's text may be wider than its field and would
  // overwrite fields not yet read.
  unsigned char* work = Work();
  int length = 0;
  for (const CopybookField& field : run.fields) {
    const unsigned char* bytes = raw + field.offset;
    if (!field.numeric) {
      // Low-values are blanks to a mainframe program.
      for (int i = 0; i < field.length; ++i) {
        work[length++] = table[bytes[i] == 0 ? kEbcdicBlank : bytes[i]];
      }
      continue;
    }
    char* text = reinterpret_cast<char*>(work + length);
    if (std::optional<Number> number = DecodeNumber(field, bytes)) {
      length += WriteDisplayText(field, *number, text);
    } else {
      // An unreadable number does not stop the run: the field is noted for the report and blanks
      // take its place.
      NoteEmptyField(run.empty, run.record, field.name);
      std::memset(text, ' ', static_cast<size_t>(TextWidth(field)));
      length += TextWidth(field);
    }
  }
  std::memcpy(raw, work, static_cast<size_t>(length));
  EndWithCrLf(raw, length);
  return length;
}

void RefuseField(const CopybookRun& run, const std::string& field, const char* fault) {
  MessageBeep(16);
  StopBox("Record " + std::to_string(run.record) + ": Field " + field + fault);
}

// A header must name the fields other than FILLER exactly and in order: for NAME, FILLER, AGE the
// inputs NAME and AGE match, and a third input makes the record data.
bool IsHeader(const CopybookRun& run, const std::vector<std::string>& inputs) {
  size_t k = 0;
  for (const CopybookField& field : run.fields) {
    if (field.filler) continue;
    if (k >= inputs.size() || inputs[k++] != field.name) return false;
  }
  return k == inputs.size();
}

bool AllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

bool PutText(const CopybookRun& run,
             const CopybookField& field,
             const std::string& value,
             unsigned char* out) {
  // Blanks past the field's end lose nothing.
  if (static_cast<int>(value.size()) > field.length &&
      !AllBlank(std::string_view(value).substr(field.length))) {
    RefuseField(run, field.name, " longer as specified!");
    return false;
  }
  // A shorter value fills the front of the field; the rest keeps the EBCDIC blanks that
  // BuildEbcdicRecord laid down.
  int count = std::min(static_cast<int>(value.size()), field.length);
  for (int i = 0; i < count; ++i) {
    out[i] = run.steps.table.bytes[static_cast<unsigned char>(value[i])];
  }
  return true;
}

bool PutNumber(const CopybookRun& run,
               const CopybookField& field,
               const std::string& value,
               unsigned char* out) {
  Number number;
  NumberInput input = ReadNumberInput(field, value, number);
  if (input == NumberInput::NoNumber) RefuseField(run, field.name, " is no number!");
  if (input == NumberInput::TooLong) RefuseField(run, field.name, " longer as specified!");
  if (input != NumberInput::Ok) return false;
  EncodeNumber(field, number, out);
  return true;
}

// A delimited record as a copybook record: each input field into its copybook field, FILLER
// taking none.
CopybookResult BuildEbcdicRecord(CopybookRun& run, int& length) {
  length = ReadRecord(run.steps);
  if (length < 0) return CopybookResult::DataEnded;
  std::vector<std::string> inputs =
      InputFields(app.rawRecord.data(), length, run.steps.fieldDelimiter, run.steps.textDelimiter);
  // The record is counted before this test, so after a skipped header the first data record is
  // number 2 in messages.
  if (run.record == 1 && IsHeader(run, inputs)) return CopybookResult::Skipped;
  unsigned char* work = Work();
  std::memset(work, kEbcdicBlank, static_cast<size_t>(run.recordLength));
  size_t k = 0;
  for (const CopybookField& field : run.fields) {
    if (field.filler) continue;
    const std::string value = k < inputs.size() ? inputs[k] : std::string();
    ++k;
    unsigned char* out = work + field.offset;
    bool put = field.numeric ? PutNumber(run, field, value, out) : PutText(run, field, value, out);
    if (!put) return CopybookResult::Failed;
  }
  // Surplus inputs are accepted when empty, as trailing delimiters make them. With four copybook
  // fields to fill, a non-empty fifth input is refused as Field 5.
  for (; k < inputs.size(); ++k) {
    if (!inputs[k].empty()) {
      RefuseField(run, std::to_string(k + 1), " longer as specified!");
      return CopybookResult::Failed;
    }
  }
  std::memcpy(Raw(), work, static_cast<size_t>(run.recordLength));
  length = run.recordLength;
  return CopybookResult::Written;
}

// Copybook records are written as they are, with no line end: a record's bytes are all data.
// Returns the bytes written.
int WriteEbcdicRecord(const CopybookRun& run, RunningNumberCounter& numbers, int length) {
  char* raw = app.rawRecord.data();
  if (run.steps.appendRunningNumber) {
    const RunningNumberText& number =
        RunningNumberFor(numbers, app.runningNumber, run.steps.ebcdicDigits);
    std::copy(number.begin(), number.end(), raw + length);
    length += kRunningNumberLength;
  }
  // The explicit length matters: the record may contain NUL bytes, which would end a C string
  // early.
  TextWrite(app.sharedText, std::string_view(raw, static_cast<size_t>(length)));
  return length;
}

}  // namespace

CopybookRun StartCopybookRun(const RecordSteps& steps) {
  CopybookRun run;
  // A redefining field covers bytes that another field already describes. Kept here, it would add
  // those bytes to the text a second time, or overwrite the other field in an EBCDIC record.
  for (const CopybookField& field : app.copybook.fields) {
    if (!field.redefining) run.fields.push_back(field);
  }
  run.recordLength = app.copybook.recordLength;
  run.ebcdicOut = steps.variable;
  run.steps = steps;
  // Set after the steps are copied, which would otherwise replace it; TranslateInsert relies on it
  // to find a suffix.
  run.steps.lineEnd = !run.ebcdicOut;
  return run;
}

CopybookResult ConvertCopybookRecord(CopybookRun& run, RunningNumberCounter& numbers) {
  ++run.record;
  int length = 0;
  if (run.ebcdicOut) {
    CopybookResult result = BuildEbcdicRecord(run, length);
    if (result != CopybookResult::Written) return result;
  } else {
    length = BuildTextRecord(run);
    if (length < 0) return CopybookResult::DataEnded;
  }
  // The insert goes in once the body is translated, and TranslateInsert then changes those bytes
  // alone; running the whole record through the table here would translate the body twice.
  length = InsertText(run.steps, length);
  TranslateInsert(run.steps, length);
  TallyRecord(run.ebcdicOut ? WriteEbcdicRecord(run, numbers, length)
                            : WriteRecord(run.steps, numbers, length));
  return CopybookResult::Written;
}

void ReportEmptyFields(const EmptyFields& empty) {
  if (empty.count == 0) return;
  ExclamationBox(EmptyFieldsText(empty), "CHECK");
}
