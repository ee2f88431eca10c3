#include "app/status_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/record_format.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "session/records_shown.h"
#include "session/run_report.h"
#include "session/status_figures.h"
#include "translate/code_page_choice.h"

namespace {

constexpr char kStartHint[] = "F10 or Alt+F: File > Open    Alt+H, X: Help";
constexpr char kSeparator[] = " \xB7 ";
constexpr char kEnDash[] = "\x96";
constexpr char kHexDigits[] = "0123456789ABCDEF";
// An insert text is shown up to this many characters.
constexpr size_t kShownInsert = 12;

std::string FileTypText() {
  if (app.FileTyp == file_typ::kAscii) return "DOS";
  if (app.FileTyp == file_typ::kEbcdic) return "EBCDIC";
  return "ANSI";
}

// EBCDIC with the code page of its tables; the start-up directory's own tables are of a page
// the program does not know.
std::string CharacterSetText() {
  std::string text = FileTypText();
  if (text == "EBCDIC" && !StartDirHasOwnTables()) text += " " + app.ebcdicCodePage;
  return text;
}

// The line end of the open file; before a file is open, the one the menus name.
std::string LineEndText() { return app.dataFileOpen == 1 && app.unixLines ? "LF" : "CR LF"; }

// Printable characters as themselves, the others as $HH, as the program's own texts write
// bytes.
std::string Readable(const std::string& delimiter) {
  if (delimiter == "\n") return LineEndText();
  if (delimiter == " ") return "none";
  std::string text = "\"";
  for (char c : delimiter) {
    auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte != 0x7F) {
      text += c;
    } else {
      text += std::string("$") + kHexDigits[byte >> 4] + kHexDigits[byte & 15];
    }
  }
  return text + "\"";
}

std::string VariableText() { return "variable, delimiter " + Readable(app.recordDelimiter); }

std::string RecordFormatText() {
  if (RecordsAreVariable()) {
    return VariableText() + ", max. " + std::to_string(app.recLength);
  }
  if (app.CrLfFlag == crlf_flag::kYes) {
    return "fixed " + std::to_string(app.recLength - LineEndLength()) + " + " + LineEndText();
  }
  return "fixed " + std::to_string(app.recLength);
}

std::string PageText() {
  if (app.recAmount == 0) return "no records";
  std::string of = " of " + Grouped(app.recAmount);
  int64_t last = app.recNum - 1;
  int64_t first = last - RecordsShown() + 1;
  if (RecordsShown() < 1 || first < 1) return Grouped(app.recAmount) + " records";
  if (first == last) return "record " + Grouped(last) + of;
  return "records " + Grouped(first) + kEnDash + Grouped(last) + of;
}

std::string InsertOptionText() {
  std::string text(app.insertText.data(),
                   static_cast<size_t>(std::max<int16_t>(0, app.insertLength)));
  if (text.size() > kShownInsert) text = text.substr(0, kShownInsert) + "\x85";
  return (app.InsertMode == insert_mode::kSuffix ? "suffix \"" : "prefix \"") + text + "\"";
}

std::vector<std::string> OptionTexts() {
  std::vector<std::string> options;
  if (app.TranslateMode != translate_mode::kNone) options.push_back(app.TranslateMode);
  if (app.appendRunNoOption) options.push_back("RuNo from " + std::to_string(app.runningNumber));
  if (app.splitRecords > 0) options.push_back("split every " + Grouped(app.splitRecords));
  if (app.insertOption) options.push_back(InsertOptionText());
  if (app.makeFixOption) options.push_back("Make_Fix");
  if (app.errorLogOption) options.push_back("Error_Log");
  if (!app.includeDeletedOption) options.push_back("Del_Record off");
  return options;
}

std::vector<std::string> DataFileParts() {
  std::vector<std::string> parts{ShownFileName(app.dataFileName), CharacterSetText()};
  if (app.recLength > 0) {
    parts.push_back(RecordFormatText());
    parts.push_back(PageText());
  }
  return parts;
}

std::vector<std::string> TableParts() {
  const DbaseTable& table = app.dbaseTable;
  return {ShownFileName(table.fileName),
          "dBASE, " + std::to_string(table.fieldCount) + " fields",
          "record " + Grouped(app.dbaseRecordNumber) + " of " + Grouped(app.dbaseRecordCount)};
}

// With nothing open: where to begin, and what is chosen for the file to come.
std::vector<std::string> StartParts() {
  std::vector<std::string> parts{kStartHint};
  if (FileTypText() != "ANSI") parts.push_back(CharacterSetText());
  if (app.RecordFormat == record_format::kVariable) parts.push_back(VariableText());
  return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += kSeparator;
    text += part;
  }
  return text;
}

}  // namespace

StatusLine CurrentStatusLine() {
  StatusLine line;
  if (RunStatus(line)) return line;
  std::vector<std::string> parts;
  if (app.dataFileOpen == 1) {
    parts = DataFileParts();
  } else if (app.dbaseOpen == 1) {
    parts = TableParts();
  }
  if (app.structureOpen == 1) parts.push_back("structure " + ShownFileName(app.structureFileName));
  if (app.dataFileOpen != 1 && app.dbaseOpen != 1) {
    for (std::string& part : StartParts()) parts.push_back(std::move(part));
  }
  for (std::string& option : OptionTexts()) parts.push_back(std::move(option));
  line.text = Joined(parts);
  // A typed insert text may hold control bytes, which have no glyph on a line of text.
  for (char& c : line.text) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return line;
}
