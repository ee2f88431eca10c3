#include "structure/structure_file.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/loaded_copybook.h"
#include "session/open_files.h"

namespace {

constexpr int kValueColumn = 21;  // labels are 20 characters wide
constexpr int kFieldValueWidth = 4;
constexpr size_t kMaxLine = 255;

// A record length is 32-bit; an amount of more records than this, times any such length,
// would reach past the 64-bit positions in the file.
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxAmount = std::numeric_limits<uint32_t>::max();

// Leading blanks, an optional sign, then digits to the end of the text; anything else, or a
// number beyond +-`limit`, reads as 0.
int64_t ValueOf(const std::string& text, int64_t limit) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > limit) return 0;
  }
  return negative ? -value : value;
}

std::string LabelValue(const std::string& line) {
  return line.size() < kValueColumn ? std::string() : line.substr(kValueColumn - 1);
}

// A field line holds its length in its last four characters; a shorter line is read whole.
std::string FieldValue(const std::string& line) {
  return line.size() < kFieldValueWidth ? line : line.substr(line.size() - kFieldValueWidth);
}

void OpenStructureFile() {
  UnloadCopybook();
  // Other commands borrow sharedText, so the structure file may already be closed.
  if (app.structureOpen == 1 && TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  app.structureOpen = 1;
  app.structureFileName = app.chosenPath;
  TextOpenRead(app.sharedText, app.structureFileName);
}

void LoadStructureFile() {
  int64_t lineNumber = 1;
  app.fieldAmount = 1;
  app.structRecAmount = 0;
  app.structRecLength = 0;
  ExclamationBox("Load Structure!", "Check");
  while (!TextEof(app.sharedText)) {
    std::string line = TextReadLine(app.sharedText, kMaxLine);
    if (lineNumber == 2) {
      app.structRecAmount = ValueOf(LabelValue(line), kMaxAmount);
      app.recAmount = app.structRecAmount;
    } else if (lineNumber == 4) {
      app.structRecLength = static_cast<int32_t>(ValueOf(LabelValue(line), kMaxLength));
      app.netRecLength = static_cast<int16_t>(app.structRecLength);
      app.recLength = app.structRecLength;
    } else if (lineNumber >= 5) {
      // The table holds 128 lengths; further field lines still count as fields.
      if (app.fieldAmount <= kMaxFields) {
        app.fieldLengths[app.fieldAmount] =
            static_cast<int16_t>(ValueOf(FieldValue(line), kMaxLength));
      }
      if (app.fieldAmount < std::numeric_limits<int16_t>::max()) ++app.fieldAmount;
    }
    ConsoleWrite(line);
    ConsoleWriteLine();
    ++lineNumber;
  }
}

}  // namespace

void CommandOpenStructure() {
  if (!ChooseFileOfKind({"Struc_Files", "*.str"}, "dbf")) return;
  OpenStructureFile();
  ConsoleClear();
  LoadStructureFile();
}

void WriteStructureFile() {
  TextFile& file = app.sharedText;
  TextCreate(file, app.structureOutputName);
  TextWrite(file, "File Name        :  ");
  TextWrite(file, ShownName(app.dataFileName));
  TextWriteLine(file);
  TextWrite(file, "Number of Records:  ");
  TextWrite(file, app.recAmount);
  TextWriteLine(file);
  TextWrite(file, "Size of File     :  ");
  TextWrite(file, app.dataFileSize);
  TextWriteLine(file);
  TextWrite(file, "Length Record    :  ");
  TextWrite(file, app.recLength);
  TextWriteLine(file);
  for (int i = 1; i <= app.fieldAmount; ++i) {
    // Fields beyond the table have no known length.
    int length = i <= kMaxFields ? app.fieldLengths[i] : 0;
    TextWrite(file, "Field #");
    TextWrite(file, i, 3);
    TextWrite(file, ":    ");
    TextWrite(file, length);
    TextWriteLine(file);
  }
  MessageBeep(48);
  TextClose(file);
  MessageBox("Structure wrote!", "Check", MB_ICONEXCLAMATION | MB_OK);
}
