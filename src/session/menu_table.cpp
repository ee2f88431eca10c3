/*
 * Holds the whole menu as constant tables that nest: a popup entry refers to the table of its
 * items, and MenuBar hands out the outermost one. Inner tables therefore stand before the tables
 * that use them. An entry gives its kind, text, command number, start-up check mark and, for a
 * popup, its items.
 */
#include "session/menu_table.h"

namespace {

// One separator entry serves all the tables; it has no text and no command number.
constexpr MenuEntry kSeparator{MenuEntry::Separator, ""};

// Two separate choices share this popup, the file type above the separator and the record format
// below it. The check on kFixRecLength agrees with the FIX that app.RecordFormat starts with.
constexpr MenuEntry kFiletyp[] = {
    {MenuEntry::Command, "&Original", kOriginal, true},
    {MenuEntry::Command, "A&SCII", kAscii},
    {MenuEntry::Command, "EB&CDIC ", kEbcdic},
    kSeparator,
    {MenuEntry::Command, "&Fix_        RecLength", kFixRecLength, true},
    {MenuEntry::Command, "&Variable_RecLength", kVariableRecLength},
};

constexpr MenuEntry kOpen[] = {
    {MenuEntry::Command, "DBASE2_3_3+  *.dbf", kOpenDbase},
    {MenuEntry::Command, "DAT_FILE          *.*", kOpenDataFile},
    {MenuEntry::Command, "FILE_STRUC     *.str", kOpenStructure},
    {MenuEntry::Command, "COPYBOOK       *.cpy", kOpenCopybook},
};

constexpr MenuEntry kConvert[] = {
    {MenuEntry::Command, "dbase", kConvertDbase},
    {MenuEntry::Command, "datfile", kConvertDataFile},
    {MenuEntry::Command, "csv (UTF-8)", kExportCsv},
};

// Popups carry 0 for a command number, since choosing one opens its items and runs nothing.
constexpr MenuEntry kFile[] = {
    {MenuEntry::Popup, "&Filetyp", 0, false, kFiletyp},
    kSeparator,
    {MenuEntry::Popup, "&Open", 0, false, kOpen},
    kSeparator,
    {MenuEntry::Popup, "Con&vert", 0, false, kConvert},
    kSeparator,
    {MenuEntry::Command, "&PrintStruc", kPrintStruc},
    {MenuEntry::Command, "&InfoStruc", kInfoStruc},
    kSeparator,
    {MenuEntry::Command, "&Close", kClose},
    kSeparator,
    {MenuEntry::Command, "E&xit", kExit},
};

// The check agrees with app.TranslateMode, which starts as NONE. The letter after an ampersand is
// the item's access key and differs for each item here, so a new item needs a free one.
constexpr MenuEntry kTranslate[] = {
    {MenuEntry::Command, "NoTrans&late", kNoTranslate, true},
    {MenuEntry::Command, "&EBCTOASC", kEbcToAsc},
    {MenuEntry::Command, "E&BCTOANS", kEbcToAns},
    {MenuEntry::Command, "&ASCTOEBC", kAscToEbc},
    {MenuEntry::Command, "A&NSTOEBC", kAnsToEbc},
    {MenuEntry::Command, "ANS&TOASC", kAnsToAsc},
    {MenuEntry::Command, "ASCT&OANS", kAscToAns},
    {MenuEntry::Command, "C&USTOMER", kCustomer},
    {MenuEntry::Command, "Code &Page...", kCodePage},
    {MenuEntry::Command, "&Guess Code Page", kGuessCodePage},
};

// Neither item starts checked, as app.InsertMode starts as NONE.
constexpr MenuEntry kInsertFix[] = {
    {MenuEntry::Command, "&Prefix", kPrefix},
    {MenuEntry::Command, "Suffi&x", kSuffix},
};

// The check on kDelRecord agrees with app.includeDeletedOption, which starts at 1.
constexpr MenuEntry kOption[] = {
    {MenuEntry::Popup, "&Translate", 0, false, kTranslate},
    kSeparator,
    {MenuEntry::Command, "&Del_Record?", kDelRecord, true},
    kSeparator,
    {MenuEntry::Command, "A&ppend_RuNo", kAppendRunNo},
    kSeparator,
    {MenuEntry::Command, "&Split_File", kSplitFile},
    kSeparator,
    {MenuEntry::Command, "&Make_Fix", kMakeFix},
    {MenuEntry::Command, "&Error_Log", kErrorLog},
    kSeparator,
    {MenuEntry::Popup, "I&nsert_Fix", 0, false, kInsertFix},
};

constexpr MenuEntry kHelp[] = {
    {MenuEntry::Command, "Inde&x", kHelpIndex},
    kSeparator,
    {MenuEntry::Command, "&About", kAbout},
};

// Some entries are commands on the bar itself and open no popup.
constexpr MenuEntry kBar[] = {
    {MenuEntry::Popup, "&File", 0, false, kFile},
    {MenuEntry::Popup, "&Option", 0, false, kOption},
    {MenuEntry::Command, "&Sample", kSample},
    {MenuEntry::Command, "Forw&ard", kForward},
    {MenuEntry::Command, "&Backward", kBackward},
    {MenuEntry::Command, "&Position", kPosition},
    {MenuEntry::Command, "&Goto", kGoto},
    {MenuEntry::Popup, "&Help", 0, false, kHelp},
};

}  // namespace

// The span points into a table that lasts as long as the program, so callers may keep it.
std::span<const MenuEntry> MenuBar() { return kBar; }
