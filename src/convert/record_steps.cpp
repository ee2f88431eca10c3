#include "convert/record_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "convert/byte_table.h"
#include "convert/field_layout.h"
#include "convert/running_number.h"
#include "datafile/record_format.h"
#include "platform/byte_blocks.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "translate/translate_record.h"

namespace {

constexpr char kEbcdicBlank = 0x40;
constexpr char kEbcdicLineFeed = 0x25;

void ChooseTranslation(RecordSteps& steps) {
  const std::string& mode = app.TranslateMode;
  ByteTable table;
  if (const auto* modeTable = ModeTable()) {
    table = *modeTable;
    steps.throughTable = true;
  } else if (mode == translate_mode::kAnsToAsc || mode == translate_mode::kAscToAns) {
    for (int i = 0; i < 256; ++i) {
      auto byte = static_cast<unsigned char>(i);
      table[i] = mode == translate_mode::kAnsToAsc ? AnsiToOemByte(byte) : OemToAnsiByte(byte);
    }
  } else {
    return;
  }
  steps.translate = true;
  // A NUL read becomes a blank, which the table then translates: the table does both in one
  // pass where nothing looks at a fixed record between the two steps.
  if (!steps.variable && steps.insert == InsertPlace::None) {
    table[0] = table[static_cast<unsigned char>(steps.blank)];
    steps.blankInTable = true;
  }
  steps.table = MakePairTable(table);
}

// An EBCDIC record gets EBCDIC blanks. Its line end is EBCDIC too when a table reads it as
// EBCDIC and so makes it CR LF; an EBCDIC output left untranslated ends its lines with CR LF,
// as it does after a running number.
void ChooseOwnCharacters(RecordSteps& steps) {
  if (app.FileTyp != file_typ::kEbcdic) return;
  steps.blank = kEbcdicBlank;
  if (app.TranslateMode == translate_mode::kEbcToAsc ||
      app.TranslateMode == translate_mode::kEbcToAns) {
    steps.ownLineEnd = {'\r', kEbcdicLineFeed};
  }
}

// A select per byte instead of a search per NUL: as fast for records full of NUL bytes as for
// text, and the compiler makes it a vector loop.
void BlankNulBytes(char* bytes, int length, char blank) {
  for (int i = 0; i < length; ++i) bytes[i] = bytes[i] == 0 ? blank : bytes[i];
}

// A read shorter than the record is the end of the data, also when the file has shrunk since
// it was opened.
int ReadFixedRecord(const RecordSteps& steps) {
  char* raw = app.rawRecord.data();
  auto got = static_cast<int>(ByteRead(app.dataFileHandle, raw, steps.readLength));
  if (got < steps.readLength) return -1;
  if (!steps.blankInTable) BlankNulBytes(raw, got, steps.blank);
  app.nextPosition = BytePos(app.dataFileHandle);
  return got;
}

// A record runs to its delimiter, or, when none comes within the buffer or before the end of
// the file, is the bytes read. A read that stops short of the size the file had when it was
// opened finds a file that has shrunk: its data end there.
int ReadVariableRecord(const RecordSteps& steps) {
  char* raw = app.rawRecord.data();
  int64_t start = BytePos(app.dataFileHandle);
  auto got = static_cast<int>(ByteRead(app.dataFileHandle, raw, steps.firstRead));
  int at = FindByteInBlocks(raw, 0, got, steps.recordDelimiter, kRecordBufferSize);
  if (at < 0 && got == steps.firstRead && got < kRecordBufferSize) {
    int more = static_cast<int>(ByteRead(app.dataFileHandle, raw + got, kRecordBufferSize - got));
    at = FindByteInBlocks(raw, got, got + more, steps.recordDelimiter, kRecordBufferSize);
    got += more;
  }
  int length = got;
  if (at >= 0) {
    length = at;
    app.nextPosition = start + length + 1;
    ByteSeek(app.dataFileHandle, app.nextPosition);
    if (steps.recordDelimiter == '\n' && length > 0 && raw[length - 1] == '\r') --length;
  } else if (got == 0 || (got < kRecordBufferSize && start + got < app.dataFileSize)) {
    return -1;
  } else {
    app.nextPosition = start + got;
  }
  BlankNulsInBlocks(raw, length, steps.blank, kRecordBufferSize);
  return length;
}

void EndWithCrLf(char* record, int& length) {
  record[length++] = '\r';
  record[length++] = '\n';
}

// The line end that a record gets before it is translated, in its own character set.
void EndWithOwnLineEnd(const RecordSteps& steps, char* record, int& length) {
  record[length++] = steps.ownLineEnd[0];
  record[length++] = steps.ownLineEnd[1];
}

bool LayOutFields(const RecordSteps& steps, int& length, int& faultyField) {
  char* raw = app.rawRecord.data();
  char* work = app.workRecord.data();
  std::memset(work, steps.blank, static_cast<size_t>(steps.fixLength));
  if (!LayOutDelimitedFields(steps.layout, raw, length, work, faultyField)) return false;
  std::memcpy(raw, work, static_cast<size_t>(steps.fixLength));
  length = steps.fixLength;
  EndWithOwnLineEnd(steps, raw, length);
  return true;
}

}  // namespace

RecordSteps PrepareRecordSteps() {
  RecordSteps steps;
  steps.variable = app.RecordFormat == record_format::kVariable;
  steps.lineEnd = steps.variable || app.CrLfFlag == crlf_flag::kYes;
  // Records made fixed end with the CR LF the layout adds.
  steps.lineEndLength = steps.variable ? 2 : LineEndLength();
  steps.recordDelimiter = DelimiterByte(app.recordDelimiter);
  steps.firstRead =
      static_cast<int>(std::clamp<int64_t>(int64_t{app.recLength} + 2, 1, kRecordBufferSize));
  steps.readLength = std::clamp(app.recLength, 0, kRecordBufferSize);
  steps.fieldLayout = app.fieldDelimiter != " ";
  steps.fieldDelimiter = DelimiterByte(app.fieldDelimiter);
  if (app.textDelimiter != " ") steps.textDelimiter = DelimiterByte(app.textDelimiter);
  steps.fixLength = std::max<int>(0, steps.fieldLayout ? app.netRecLength : app.recLength);
  if (app.insertOption == 1) {
    if (app.InsertMode == insert_mode::kPrefix) steps.insert = InsertPlace::Prefix;
    if (app.InsertMode == insert_mode::kSuffix) steps.insert = InsertPlace::Suffix;
    steps.insertLength = std::max<int>(0, app.insertLength);
  }
  // The blank first: the table takes it in.
  ChooseOwnCharacters(steps);
  ChooseTranslation(steps);
  if (steps.fieldLayout) {
    steps.layout = MakeFieldLayout(
        steps.fieldDelimiter, steps.textDelimiter, steps.blank, app.fieldLengths.data());
  }
  steps.appendRunningNumber = app.appendRunNoOption == 1;
  steps.ebcdicDigits = RecordsAreEbcdic();
  return steps;
}

int LongestRecord(const RecordSteps& steps) {
  int64_t length = steps.variable ? int64_t{steps.fixLength} + 2 : app.recLength;
  if (steps.insert == InsertPlace::Prefix) length += steps.insertLength;
  if (steps.insert == InsertPlace::Suffix) {
    length = steps.lineEnd
                 ? std::max<int64_t>(0, length - steps.lineEndLength) + steps.insertLength + 2
                 : length + steps.insertLength;
  }
  return static_cast<int>(std::min<int64_t>(length, kRecordBufferSize + 1));
}

int64_t OutputRecordBytes(const RecordSteps& steps) {
  int64_t bytes = LongestRecord(steps);
  if (steps.appendRunningNumber) bytes += kRunningNumberLength;
  if (!steps.lineEnd) bytes += 2;
  return bytes;
}

int ReadRecord(const RecordSteps& steps) {
  return steps.variable ? ReadVariableRecord(steps) : ReadFixedRecord(steps);
}

bool MakeFixRecord(const RecordSteps& steps, int& length, int& faultyField) {
  // A view: compared in place, with no call to compare the words.
  if (std::string_view(app.CrLfFlag) != crlf_flag::kYes) app.CrLfFlag = crlf_flag::kYes;
  if (steps.fieldLayout) return LayOutFields(steps, length, faultyField);
  char* raw = app.rawRecord.data();
  if (length < steps.fixLength) std::memset(raw + length, steps.blank, steps.fixLength - length);
  length = steps.fixLength;
  EndWithOwnLineEnd(steps, raw, length);
  return true;
}

int InsertText(const RecordSteps& steps, int length) {
  char* raw = app.rawRecord.data();
  const char* text = app.insertText.data();
  int insert = steps.insertLength;
  if (steps.insert == InsertPlace::Prefix) {
    std::memmove(raw + insert, raw, length);
    std::memcpy(raw, text, insert);
    return length + insert;
  }
  if (steps.insert == InsertPlace::Suffix) {
    if (!steps.lineEnd) {
      std::memcpy(raw + length, text, insert);
      return length + insert;
    }
    length = std::max(0, length - steps.lineEndLength);
    std::memcpy(raw + length, text, insert);
    length += insert;
    EndWithOwnLineEnd(steps, raw, length);
  }
  return length;
}

void TranslateRecordBytes(const RecordSteps& steps, int length) {
  if (!steps.translate) return;
  TranslateBytes(steps.table, reinterpret_cast<unsigned char*>(app.rawRecord.data()), length);
}

// The line end, and the running number before it, follow the data in the buffer when there
// is room, so that the record goes out in one write.
int WriteRecord(const RecordSteps& steps, RunningNumberCounter& numbers, int length) {
  char* raw = app.rawRecord.data();
  const RunningNumberText* number = nullptr;
  if (steps.appendRunningNumber) {
    if (steps.lineEnd) length = std::max(0, length - steps.lineEndLength);
    number = &RunningNumberFor(numbers, app.runningNumber, steps.ebcdicDigits);
  }
  bool addLineEnd = number || !steps.lineEnd;
  int tailLength = (number ? kRunningNumberLength : 0) + (addLineEnd ? 2 : 0);
  if (length + tailLength <= kRecordBufferSize) {
    if (number) {
      std::copy(number->begin(), number->end(), raw + length);
      length += kRunningNumberLength;
    }
    if (addLineEnd) EndWithCrLf(raw, length);
    TextWrite(app.sharedText, std::string_view(raw, length));
    return length;
  }
  TextWrite(app.sharedText, std::string_view(raw, length));
  if (number) TextWrite(app.sharedText, std::string_view(number->data(), number->size()));
  if (addLineEnd) TextWrite(app.sharedText, "\r\n");
  return length + tailLength;
}
