/*
 * Carries out the menu commands that choose a translation mode or declare the data file to be
 * EBCDIC. Both close the table file first, set the new state, then load the table that goes with
 * it, and fall back to a neutral state when its file is missing. The mode command finds file name
 * and target table in a list, through a pointer to member.
 */
#include "translate/translate_commands.h"

#include <array>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/open_files.h"
#include "session/option_marks.h"
#include "translate/load_table.h"
#include "translate/table_file.h"

namespace {

// The items whose mode needs a table, and where the table comes from.
struct TableItem {
  Command command;
  const char* fileName;
  ByteTable TranslationTables::*table;
};

constexpr TableItem kTableItems[] = {
    {kEbcToAsc, "ebctoasc.con", &TranslationTables::ebcToAsc},
    {kEbcToAns, "ebctoans.con", &TranslationTables::ebcToAns},
    {kAscToEbc, "asctoebc.con", &TranslationTables::ascToEbc},
    {kAnsToEbc, "anstoebc.con", &TranslationTables::ansToEbc},
    {kCustomer, "customer.con", &TranslationTables::customer},
};

}  // namespace

void CommandTranslate(Command command) {
  CloseTableFile();
  SetTranslateMode(command);
  for (const TableItem& item : kTableItems) {
    // The command is compared first, so at most one table is loaded; a command without a row, such
    // as kNoTranslate, loads nothing.
    if (item.command == command && !LoadTable(item.fileName, app.translationTables.*item.table)) {
      SetTranslateMode(kNoTranslate);
    }
  }
}

void CommandEbcdic() {
  constexpr char kTable[] = "ebctoans.con";
  CloseTableFile();
  SetFileTyp(kEbcdic);
  SetCurrentDir(app.startDir);
  std::string path = FindDataFile(app.startDir, kTable);
  // On this path app.currentDir keeps its old value, although the process has already changed its
  // directory.
  if (path.empty()) {
    ShowMissingTable(kTable);
    SetFileTyp(kOriginal);
    return;
  }
  ReadTableFile(path, app.translationTables.ebcToAns);
  // The next file dialog starts in the start-up directory.
  app.currentDir = GetCurrentDir();
}
