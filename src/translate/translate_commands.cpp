#include "translate/translate_commands.h"

#include <array>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "session/open_files.h"
#include "translate/table_file.h"
#include "translate/translation.h"

namespace {

using Table = std::array<unsigned char, 256>;

struct TranslateItem {
  int command;
  const char* mode;
  const char* fileName;             // nullptr: the mode needs no table
  Table TranslationTables::*table;  // nullptr when fileName is
};

constexpr TranslateItem kItems[] = {
    {201, translate_mode::kNone, nullptr, nullptr},
    {202, translate_mode::kEbcToAsc, "ebctoasc.con", &TranslationTables::ebcToAsc},
    {203, translate_mode::kEbcToAns, "ebctoans.con", &TranslationTables::ebcToAns},
    {204, translate_mode::kAscToEbc, "asctoebc.con", &TranslationTables::ascToEbc},
    {205, translate_mode::kAnsToEbc, "anstoebc.con", &TranslationTables::ansToEbc},
    {206, translate_mode::kAnsToAsc, nullptr, nullptr},
    {207, translate_mode::kAscToAns, nullptr, nullptr},
    {208, translate_mode::kCustomer, "customer.con", &TranslationTables::customer},
};

// The one marked item of the Translate submenu.
void MarkTranslateItem(int command) {
  CheckMenuItem(app.mainMenu, command, MF_CHECKED);
  for (const TranslateItem& item : kItems) {
    if (item.command != command) CheckMenuItem(app.mainMenu, item.command, MF_UNCHECKED);
  }
}

void MarkFileTyp(int command) {
  CheckMenuItem(app.mainMenu, command, MF_CHECKED);
  for (int item : {400, 401, 403}) {
    if (item != command) CheckMenuItem(app.mainMenu, item, MF_UNCHECKED);
  }
}

}  // namespace

void CommandTranslate(int command) {
  for (const TranslateItem& item : kItems) {
    if (item.command != command) continue;
    CloseTableFile();
    MarkTranslateItem(command);
    app.TranslateMode = item.mode;
    if (item.fileName && !LoadTable(item.fileName, app.translationTables.*item.table)) {
      MarkTranslateItem(201);
      app.TranslateMode = translate_mode::kNone;
    }
    return;
  }
}

void CommandEbcdic() {
  constexpr char kTable[] = "ebctoans.con";
  CloseTableFile();
  MarkFileTyp(403);
  app.FileTyp = file_typ::kEbcdic;
  SetCurrentDir(app.startDir);
  std::string path = FindDataFile(app.startDir, kTable);
  if (path.empty()) {
    ShowMissingTable(kTable);
    MarkFileTyp(400);
    app.FileTyp = file_typ::kOriginal;
    return;
  }
  ReadTableFile(path, app.translationTables.ebcToAns);
  // The next file dialog starts in the start-up directory.
  app.currentDir = GetCurrentDir();
}
