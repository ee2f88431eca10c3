/*
 * Checks that a copybook conversion has a fitting translation, a field delimiter where it reads
 * delimited input, and room in the record buffer. The record format fixes the direction: variable
 * records become EBCDIC copybook records, others become text.
 */
#include "convert/copybook_checks.h"

#include "copybook/layout_rows.h"
#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"

namespace {

bool Refuse(const char* text) {
  MessageBeep(16);
  StopBox(text);
  return false;
}

constexpr int kRunningNumberBytes = 7;
constexpr int kLineEndBytes = 2;

}  // namespace

bool CopybookRunFits() {
  if (app.copybookOpen != 1) return true;
  const std::string& mode = app.TranslateMode;
  bool ebcdicOut = app.RecordFormat == record_format::kVariable;
  if (ebcdicOut && mode != translate_mode::kAscToEbc && mode != translate_mode::kAnsToEbc) {
    return Refuse("Copybook records need ASCTOEBC or ANSTOEBC!");
  }
  if (!ebcdicOut && mode != translate_mode::kEbcToAsc && mode != translate_mode::kEbcToAns) {
    return Refuse("Copybook records need EBCTOASC or EBCTOANS!");
  }
  // One space means no field delimiter.
  bool fieldDelimiter = app.fieldDelimiter != " " && DelimiterByte(app.fieldDelimiter) >= 0;
  if (ebcdicOut && !fieldDelimiter) {
    return Refuse("Copybook records need a Field-Delimiter (Make_Fix)!");
  }
  // The length with everything added must fit: a text length of 1990 plus 2 for the line end and 7
  // for the running number is 1999 and passes, while an insert of 2 more bytes makes 2001 and is
  // refused.
  int length =
      ebcdicOut ? app.copybook.recordLength : TextRecordLength(app.copybook) + kLineEndBytes;
  if (app.insertOption == 1) length += app.insertLength;
  if (app.appendRunNoOption == 1) length += kRunningNumberBytes;
  if (length > kRecordBufferSize) return Refuse("Converted record longer than 2000 bytes!");
  return true;
}
