/*
 * Keeps the check marks of the main menu in step with the option fields in app. File type and
 * translation each have a table that pairs a menu command with the word stored for it, and
 * MarkOneOf walks that table. Plain on or off options go through MarkOption, which stores 1 or 0.
 * Code that writes an option field directly would leave the old mark in the menu.
 */
#include "session/option_marks.h"

#include <span>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"

namespace {

struct MarkedWord {
  Command item;
  const char* word;
};

constexpr MarkedWord kFileTyps[] = {
    {kOriginal, file_typ::kOriginal},
    {kAscii, file_typ::kAscii},
    {kEbcdic, file_typ::kEbcdic},
};

constexpr MarkedWord kTranslateModes[] = {
    {kNoTranslate, translate_mode::kNone},
    {kEbcToAsc, translate_mode::kEbcToAsc},
    {kEbcToAns, translate_mode::kEbcToAns},
    {kAscToEbc, translate_mode::kAscToEbc},
    {kAnsToEbc, translate_mode::kAnsToEbc},
    {kAnsToAsc, translate_mode::kAnsToAsc},
    {kAscToAns, translate_mode::kAscToAns},
    {kCustomer, translate_mode::kCustomer},
};

void Mark(Command item, bool on) {
  CheckMenuItem(app.mainMenu, item, on ? MF_CHECKED : MF_UNCHECKED);
}

// An option that is on or off: its mark, then its flag.
void MarkOption(Command item, int16_t& option, bool on) {
  Mark(item, on);
  option = on ? 1 : 0;
}

// The chosen item of a group marked first, then every other unmarked; gives its word.
const char* MarkOneOf(std::span<const MarkedWord> group, Command item) {
  // Stays null when the item is not in the group, so callers must pass one of its commands.
  const char* word = nullptr;
  for (const MarkedWord& entry : group) {
    if (entry.item == item) word = entry.word;
  }
  Mark(item, true);
  // For kAscii in kFileTyps, kAscii is checked first, then kOriginal and kEbcdic are unchecked in
  // table order.
  for (const MarkedWord& entry : group) {
    if (entry.item != item) Mark(entry.item, false);
  }
  return word;
}

}  // namespace

void SetFileTyp(Command item) { app.FileTyp = MarkOneOf(kFileTyps, item); }

void SetRecordFormat(Command item) {
  Mark(kFixRecLength, item == kFixRecLength);
  Mark(kVariableRecLength, item == kVariableRecLength);
  // A command other than kFixRecLength counts as variable here.
  app.RecordFormat = item == kFixRecLength ? record_format::kFix : record_format::kVariable;
}

void SetTranslateMode(Command item) { app.TranslateMode = MarkOneOf(kTranslateModes, item); }

void SetInsert(Command item, bool on) {
  MarkOption(item, app.insertOption, on);
  if (!on) return;
  Mark(item == kPrefix ? kSuffix : kPrefix, false);
  app.InsertMode = item == kPrefix ? insert_mode::kPrefix : insert_mode::kSuffix;
}

// Unlike SetInsert with false, this also wipes the text, its length and the mode.
void ClearInsert() {
  app.insertText.fill(0);
  app.InsertMode = insert_mode::kNone;
  Mark(kPrefix, false);
  Mark(kSuffix, false);
  app.insertOption = 0;
  app.insertLength = 0;
}

void SetIncludeDeleted(bool on) { MarkOption(kDelRecord, app.includeDeletedOption, on); }

void SetAppendRunNo(bool on) { MarkOption(kAppendRunNo, app.appendRunNoOption, on); }

void SetSplitFile(bool on) {
  Mark(kSplitFile, on);
  // No flag is stored here: turning the option off sets the count to 0.
  if (!on) app.splitRecords = 0;
}

void SetMakeFix(bool on) { MarkOption(kMakeFix, app.makeFixOption, on); }

void SetErrorLog(bool on) { MarkOption(kErrorLog, app.errorLogOption, on); }
