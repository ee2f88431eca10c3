/*
 * Keeps the chosen EBCDIC code page both on disk and in the running program. Taking a page builds
 * its tables, writes them to the user's folder, copies into memory those the current translation
 * needs, and records the name last. At a later start the name is read back from the same folder
 * and accepted only if it is among the pages on offer.
 */
#include "translate/code_page_choice.h"

#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "translate/con_tables.h"
#include "translate/ebcdic_code_pages.h"

namespace {

constexpr char kConfFile[] = "tessaro.conf";
constexpr std::string_view kCodePageKey = "codepage=";

// One row ties a file name to the matching member of both table structs through pointers to
// members, so a single loop can write and load the tables.
struct EbcdicTable {
  const char* fileName;
  ByteTable TranslationTables::*loaded;
  ByteTable ConTables::*made;
  const char* mode;  // the TranslateMode that uses it
};

// customer.con is the user's own and never written.
constexpr EbcdicTable kTables[] = {
    {"ebctoasc.con", &TranslationTables::ebcToAsc, &ConTables::ebcToAsc, translate_mode::kEbcToAsc},
    {"ebctoans.con", &TranslationTables::ebcToAns, &ConTables::ebcToAns, translate_mode::kEbcToAns},
    {"asctoebc.con", &TranslationTables::ascToEbc, &ConTables::ascToEbc, translate_mode::kAscToEbc},
    {"anstoebc.con", &TranslationTables::ansToEbc, &ConTables::ansToEbc, translate_mode::kAnsToEbc},
};

std::string ConfPath() { return UserConfigDir() + "/" + kConfFile; }

void WriteFile(const std::string& path, std::string_view bytes) {
  TextFile file;
  TextCreate(file, path);
  TextWrite(file, bytes);
  TextClose(file);
}

// A Unix text file: lines end at LF. A file that cannot be read holds no choice.
std::vector<std::string> ConfLines() {
  std::vector<std::string> lines;
  std::ifstream file(ConfPath());
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The other lines of the file stay as they are.
void SaveCodePage(const std::string& codePage) {
  std::string text;
  // ConfLines has read the whole file before WriteFile creates it anew. Dropping old codepage=
  // lines here and appending the new one leaves exactly one.
  for (const std::string& line : ConfLines()) {
    if (!line.starts_with(kCodePageKey)) text += line + "\n";
  }
  text += std::string(kCodePageKey) + codePage + "\n";
  WriteFile(ConfPath(), text);
}

bool StartDirHas(const char* fileName) { return FileExists(app.startDir + "/" + fileName); }

// A table of the start-up directory is what the lookup finds first, so it stays.
bool InUse(const EbcdicTable& table) {
  if (StartDirHas(table.fileName)) return false;
  // The ebcToAns table also counts as in use whenever the file type is EBCDIC, whatever the mode.
  return app.TranslateMode == table.mode ||
         (table.loaded == &TranslationTables::ebcToAns && app.FileTyp == file_typ::kEbcdic);
}

}  // namespace

std::string SavedCodePage() {
  for (const std::string& line : ConfLines()) {
    if (!line.starts_with(kCodePageKey)) continue;
    std::string name = line.substr(kCodePageKey.size());
    for (const EbcdicCodePage& page : EbcdicCodePages()) {
      // A name that is not on offer is passed over, and a later codepage= line can still match.
      if (name == page.name) return name;
    }
  }
  return kDefaultEbcdicCodePage;
}

bool StartDirHasOwnTables() {
  for (const EbcdicTable& table : kTables) {
    if (StartDirHas(table.fileName)) return true;
  }
  return false;
}

void TakeCodePage(const std::string& codePage) {
  // MakeConTables can throw, so it runs before anything is written: a failure here leaves the
  // files, the loaded tables and the saved choice as they were.
  const ConTables made = MakeConTables(codePage);
  MakeFolders(UserConfigDir());
  for (const EbcdicTable& table : kTables) {
    const ByteTable& bytes = made.*table.made;
    WriteFile(UserConfigDir() + "/" + table.fileName,
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (InUse(table)) app.translationTables.*table.loaded = bytes;
  }
  SaveCodePage(codePage);
  app.ebcdicCodePage = codePage;
}
