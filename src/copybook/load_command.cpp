#include "copybook/load_command.h"

#include <algorithm>
#include <string>

#include "copybook/copybook.h"
#include "copybook/layout_rows.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/loaded_copybook.h"
#include "session/open_files.h"

namespace {

// Copybooks are small; a larger file is no copybook.
constexpr int64_t kMaxCopybookBytes = 1 << 20;

// The whole file; nothing for one too large to be a copybook.
bool ReadCopybookText(const std::string& name, std::string& text) {
  ByteFile file;
  ByteOpen(file, name);
  int64_t size = ByteSize(file);
  if (size <= kMaxCopybookBytes) {
    text.resize(static_cast<size_t>(size));
    text.resize(static_cast<size_t>(ByteRead(file, text.data(), size)));
  }
  ByteClose(file);
  return size <= kMaxCopybookBytes;
}

void TakeCopybook(Copybook copybook) {
  // A loaded structure file is replaced.
  if (app.structureOpen == 1 && TextIsOpen(app.sharedText)) TextClose(app.sharedText);
  UnloadCopybook();
  app.copybook = std::move(copybook);
  app.copybookOpen = 1;
  app.structureOpen = 1;
  app.structureFileName = app.chosenPath;
  app.structRecLength = app.copybook.recordLength;
  app.structRecAmount = 0;
  app.fieldLengths.fill(0);
  int count = 0;
  for (const CopybookField& field : app.copybook.fields) {
    if (field.redefining) continue;
    if (++count <= kMaxFields) app.fieldLengths[count] = static_cast<int16_t>(field.length);
  }
  app.fieldAmount = static_cast<int16_t>(std::min(count, kMaxFields) + 1);
  app.recAmount = 0;
  app.recLength = app.structRecLength;
  app.netRecLength = static_cast<int16_t>(app.structRecLength);
}

// Reads chosenPath as a copybook and makes it the open structure, or refuses it.
void LoadCopybook() {
  std::string text;
  if (!ReadCopybookText(app.chosenPath, text)) {
    Refuse("Copybook larger than 1 MB!");
    return;
  }
  Copybook copybook;
  std::string error;
  if (!ParseCopybook(text, copybook, error)) {
    Refuse(error);
    return;
  }
  TakeCopybook(std::move(copybook));
  ShowCopybookLayout();
}

}  // namespace

void CommandOpenCopybook() {
  if (!ChooseFileOfKind({"Copybooks", "*.cpy"}, "cpy")) return;
  ConsoleClear();
  LoadCopybook();
}

void ShowCopybookLayout() {
  for (const std::string& row : LayoutRows(app.copybook)) {
    ConsoleWrite(row);
    ConsoleWriteLine();
  }
}
