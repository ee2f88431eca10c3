/*
 * Switches a text insert at the start or end of a converted record on or off, as the user answers
 * a question. A yes reads the text from the console into the shared app state, with its length
 * beside it; a no clears the text. While a dBASE table is open, both commands are refused before
 * anything changes.
 */
#include "convert/insert_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "datafile/record_display.h"
#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "translate/translate_text.h"

namespace {

// Where the insert stands in a converted record, counted from 1.
std::string PositionMessage() {
  int64_t n = app.recLength;
  int64_t length = app.insertLength;
  if (app.InsertMode == insert_mode::kPrefix) return "Position: 1 to " + std::to_string(length);
  // The suffix is placed ahead of the line end: with recLength 82, a line end of 2 and 5 bytes of
  // text it stands at 81 to 85.
  if (app.CrLfFlag == crlf_flag::kYes) {
    int64_t data = n - LineEndLength();
    return "Position: " + std::to_string(data + 1) + " to " + std::to_string(data + length);
  }
  return "Position: " + std::to_string(n + 1) + " to " + std::to_string(n + length);
}

void AskInsertText() {
  ConsoleClear();
  app.insertOption = 1;
  app.insertText.fill(0);
  ConsoleSetCursor(5, 5);
  ConsoleWrite("Which string to insert: ");
  std::string typed = ConsoleReadLine(255);
  // One byte stays free, so that the zero fill still ends the text for strlen and AnsiToOem.
  size_t kept = std::min(typed.size(), app.insertText.size() - 1);
  std::memcpy(app.insertText.data(), typed.data(), kept);
  // Counted on the text as typed, before the conversion in place below.
  app.insertLength = static_cast<int16_t>(std::strlen(app.insertText.data()));
  if (app.dataFileOpen == 1) {
    ExclamationBox(PositionMessage(), "Check");
  }
  if (app.FileTyp == file_typ::kAscii) {
    AnsiToOem(app.insertText.data());
  } else if (app.FileTyp == file_typ::kEbcdic) {
    TranslateInsertText();
  }
  ConsoleClear();
  if (app.dataFileOpen == 1) ShowRecordPage();
}

void SwitchInsert(Command item, const char* question) {
  if (app.dbaseOpen == 1) {
    RefuseForOpenDbaseTable("Create a DatFile first!");
    return;
  }
  bool on = Question(question);
  SetInsert(item, on);
  if (on) {
    AskInsertText();
  } else {
    app.insertText.fill(0);
  }
}

}  // namespace

void CommandPrefix() { SwitchInsert(kPrefix, "You want insert something on top?"); }

void CommandSuffix() { SwitchInsert(kSuffix, "You want insert something on end?"); }
