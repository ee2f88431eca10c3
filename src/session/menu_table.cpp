#include "session/menu_table.h"

namespace {

constexpr MenuEntry kSeparator{MenuEntry::Separator, ""};

constexpr MenuEntry kFiletyp[] = {
    {MenuEntry::Command, "&Original", 400, true},
    {MenuEntry::Command, "A&SCII", 401},
    {MenuEntry::Command, "EB&CDIC ", 403},
    kSeparator,
    {MenuEntry::Command, "&Fix_        RecLength", 404, true},
    {MenuEntry::Command, "&Variable_RecLength", 405},
};

constexpr MenuEntry kOpen[] = {
    {MenuEntry::Command, "DBASE2_3_3+  *.dbf", 101},
    {MenuEntry::Command, "DAT_FILE          *.*", 105},
    {MenuEntry::Command, "FILE_STRUC     *.str", 802},
    {MenuEntry::Command, "COPYBOOK       *.cpy", 804},
};

constexpr MenuEntry kConvert[] = {
    {MenuEntry::Command, "dbase", 109},
    {MenuEntry::Command, "datfile", 111},
    {MenuEntry::Command, "csv (UTF-8)", 115},
};

constexpr MenuEntry kFile[] = {
    {MenuEntry::Popup, "&Filetyp", 0, false, kFiletyp},
    kSeparator,
    {MenuEntry::Popup, "&Open", 0, false, kOpen},
    kSeparator,
    {MenuEntry::Popup, "Con&vert", 0, false, kConvert},
    kSeparator,
    {MenuEntry::Command, "&PrintStruc", 113},
    {MenuEntry::Command, "&InfoStruc", 114},
    kSeparator,
    {MenuEntry::Command, "&Close", 112},
    kSeparator,
    {MenuEntry::Command, "E&xit", 104},
};

constexpr MenuEntry kTranslate[] = {
    {MenuEntry::Command, "NoTrans&late", 201, true},
    {MenuEntry::Command, "&EBCTOASC", 202},
    {MenuEntry::Command, "E&BCTOANS", 203},
    {MenuEntry::Command, "&ASCTOEBC", 204},
    {MenuEntry::Command, "A&NSTOEBC", 205},
    {MenuEntry::Command, "ANS&TOASC", 206},
    {MenuEntry::Command, "ASCT&OANS", 207},
    {MenuEntry::Command, "C&USTOMER", 208},
    {MenuEntry::Command, "Code &Page...", 209},
    {MenuEntry::Command, "&Guess Code Page", 210},
};

constexpr MenuEntry kInsertFix[] = {
    {MenuEntry::Command, "&Prefix", 505},
    {MenuEntry::Command, "Suffi&x", 506},
};

constexpr MenuEntry kOption[] = {
    {MenuEntry::Popup, "&Translate", 0, false, kTranslate},
    kSeparator,
    {MenuEntry::Command, "&Del_Record?", 301, true},
    kSeparator,
    {MenuEntry::Command, "A&ppend_RuNo", 302},
    kSeparator,
    {MenuEntry::Command, "&Split_File", 304},
    kSeparator,
    {MenuEntry::Command, "&Make_Fix", 500},
    {MenuEntry::Command, "&Error_Log", 503},
    kSeparator,
    {MenuEntry::Popup, "I&nsert_Fix", 0, false, kInsertFix},
};

constexpr MenuEntry kHelp[] = {
    {MenuEntry::Command, "Inde&x", 901},
    kSeparator,
    {MenuEntry::Command, "&About", 999},
};

constexpr MenuEntry kBar[] = {
    {MenuEntry::Popup, "&File", 0, false, kFile},
    {MenuEntry::Popup, "&Option", 0, false, kOption},
    {MenuEntry::Command, "&Sample", 600},
    {MenuEntry::Command, "Forw&ard", 107},
    {MenuEntry::Command, "&Backward", 108},
    {MenuEntry::Command, "&Position", 903},
    {MenuEntry::Command, "&Goto", 110},
    {MenuEntry::Popup, "&Help", 0, false, kHelp},
};

bool Contains(std::span<const MenuEntry> entries, int command) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Command && entry.command == command) return true;
    if (entry.kind == MenuEntry::Popup && Contains(entry.children, command)) return true;
  }
  return false;
}

}  // namespace

std::span<const MenuEntry> MenuBar() { return kBar; }

bool IsMenuCommand(int command) { return Contains(kBar, command); }
