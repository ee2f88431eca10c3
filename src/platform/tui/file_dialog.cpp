// The file dialog of ChooseFile: a typed name or path, the folder's files under the chosen
// filter, its subfolders, the filter list, OK and Cancel.
#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/trim_blanks.h"
#include "platform/tui/file_dialog_state.h"
#include "platform/tui/file_listing.h"
#include "platform/tui/keys.h"
#include "platform/tui/message_box.h"
#include "platform/tui/recorder.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/tui/text.h"

namespace {

namespace fs = std::filesystem;

// Entries the selection moves for one wheel notch.
constexpr int kWheelStep = 3;

// The right and bottom edges are exclusive: left 10 and width 3 cover columns 10 to 12.
bool Inside(int y, int x, int top, int left, int height, int width) {
  return y >= top && y < top + height && x >= left && x < left + width;
}

// "~" at the start stands for the home folder, as in a shell.
fs::path WithHome(const std::string& typed) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || typed.empty() || typed[0] != '~') return typed;
  // Only "~" alone or "~/..." is expanded; a name such as "~old" is kept as typed.
  if (typed.size() > 1 && typed[1] != '/') return typed;
  // Drops the slash as well, because appending a path that starts with one would replace the home
  // folder: "~/a" appends "a", and "~" appends nothing.
  return fs::path(home) / typed.substr(std::min<size_t>(typed.size(), 2));
}

// A name without extension gets the default one, unless the name as typed is a file that the
// list would show (README under "*.*"), or the only one of the two that exists.
fs::path WithDefaultExtension(const fs::path& path,
                              const std::string& extension,
                              std::string_view patterns) {
  // A name with any extension is left alone. A leading dot does not count as one, so ".profile" is
  // treated as having none.
  if (extension.empty() || path.has_extension()) return path;
  fs::path extended = path;
  extended += "." + extension;
  std::error_code error;
  // With the extension txt, a "report" that does not exist becomes "report.txt", whether or not
  // that file exists. A failed lookup counts as not existing.
  if (!fs::exists(path, error)) return extended;
  if (MatchesPatterns(path.filename().string(), patterns) || !fs::exists(extended, error)) {
    return path;
  }
  return extended;
}

// The folder under the patterns of the chosen type, which the name field then shows, as a
// typed wildcard would.
void ShowFolder(Dialog& dialog) {
  SetType(dialog, dialog.type);
  // Filled after SetType, from the patterns then in force.
  SetEditText(dialog.name, WideFromUtf8(dialog.patterns));
  dialog.name.selected = true;
}

// OK with the typed name: a wildcard filters the list (of the folder it names), a folder is
// entered, a file is chosen.
std::optional<bool> Accept(Dialog& dialog, ChosenFile& chosen) {
  // The trimmed view points into a temporary string, so it is copied into `typed` within the same
  // statement. An empty result means the dialog stays open, true that `chosen` is filled.
  std::string typed(TrimBlanks(Utf8FromWide(dialog.name.text)));
  // With nothing typed, Enter or a repeated click in the file list takes the selected file. From
  // other places an empty name only lists the folder again.
  if (typed.empty() && dialog.focus == Focus::Files && !dialog.listing.files.empty()) {
    typed = dialog.listing.files[static_cast<size_t>(dialog.files.selected)];
  }
  if (typed.empty()) {
    ShowFolder(dialog);
    return std::nullopt;
  }
  fs::path path = WithHome(typed);
  if (path.is_relative()) path = dialog.folder / path;
  // Resolves ".." by text alone, so "../a" typed in /x/y becomes /x/a, and the parent and file
  // name taken below are the real ones.
  path = path.lexically_normal();
  std::error_code error;
  if (HasWildcard(path.filename().string())) {
    if (!fs::is_directory(path.parent_path(), error)) {
      beep();
      return std::nullopt;
    }
    // Set before SetFolder, as in ChooseFile, so that the folder is listed under the new patterns.
    dialog.patterns = path.filename().string();
    SetFolder(dialog, path.parent_path());
    SetEditText(dialog.name, WideFromUtf8(dialog.patterns));
    dialog.name.selected = true;
    return std::nullopt;
  }
  // Tested before the default extension is added; otherwise a folder name without one could be
  // taken for a file.
  if (fs::is_directory(path, error)) {
    SetFolder(dialog, path);
    SetEditText(dialog.name, L"");
    return std::nullopt;
  }
  fs::path file = WithDefaultExtension(path, dialog.request.defaultExtension, dialog.patterns);
  // When the file need not exist, its folder still must, so a new name is accepted but a mistyped
  // path is not. Lookup errors count as a refusal.
  bool acceptable = dialog.request.mustExist ? fs::is_regular_file(file, error)
                                             : fs::is_directory(file.parent_path(), error);
  if (!acceptable) {
    RunMessageBox(WideFromUtf8(file.filename().string()) +
                      L"\nFile not found.\nPlease verify the correct path and file name are given.",
                  L"Open",
                  MB_ICONEXCLAMATION);
    // What is typed next replaces the name that was not found.
    dialog.focus = Focus::Name;
    dialog.name.selected = true;
    return std::nullopt;
  }
  chosen.path = file.string();
  chosen.title = file.filename().string();
  // ChooseFile starts in the current folder, so the next dialog opens where this file was chosen,
  // unless the folder is changed in between.
  SetCurrentDir(file.parent_path().string());
  return true;
}

// The step a navigation key takes in a list, if it is one.
std::optional<int> ListStep(const InputEvent& event, int current, int rows) {
  // The result is not limited to the list: entry 2 less 10 rows gives -8, and End gives a number
  // beyond any list. The callers pass it on unchanged to SelectFile or SelectFolder.
  if (IsKey(event, KEY_UP)) return current - 1;
  if (IsKey(event, KEY_DOWN)) return current + 1;
  if (IsKey(event, KEY_PPAGE)) return current - rows;
  if (IsKey(event, KEY_NPAGE)) return current + rows;
  if (IsKey(event, KEY_HOME)) return 0;
  if (IsKey(event, KEY_END)) return 1 << 30;
  return std::nullopt;
}

// The next name after `current` that starts with the typed letter.
std::optional<int> FindByLetter(const std::vector<std::string>& names,
                                int current,
                                wchar_t letter) {
  int count = static_cast<int>(names.size());
  // Starts after the current entry and wraps round to it last: with 5 names and entry 3 selected
  // the order is 4, 0, 1, 2, 3. An empty list skips the loop, and with it the division by zero.
  for (int i = 1; i <= count; ++i) {
    int index = (current + i) % count;
    std::wstring name = WideFromUtf8(names[static_cast<size_t>(index)]);
    if (!name.empty() && std::towlower(name[0]) == std::towlower(letter)) return index;
  }
  return std::nullopt;
}

std::optional<bool> OnListKey(Dialog& dialog, const InputEvent& event, ChosenFile& chosen) {
  int rows = ListRows(LayoutOf());
  bool files = dialog.focus == Focus::Files;
  const std::vector<std::string>& names = files ? dialog.listing.files : dialog.listing.folders;
  ListState& list = files ? dialog.files : dialog.folders;
  std::optional<int> target = ListStep(event, list.selected, rows);
  // Blanks and control characters are no search letters, which leaves Enter for the branch below.
  if (!target && event.kind == InputEvent::Char && event.ch > L' ') {
    target = FindByLetter(names, list.selected, event.ch);
  }
  if (target) {
    files ? SelectFile(dialog, *target) : SelectFolder(dialog, *target);
  } else if (IsChar(event, kEnter)) {
    if (files) return Accept(dialog, chosen);
    // Opening a folder keeps the dialog open, while Enter on a file can end it through Accept.
    OpenSelectedFolder(dialog);
  }
  return std::nullopt;
}

// Gives true for a chosen file, false for cancel and nothing while the dialog goes on. Escape and
// the Tab keys are taken before the focus is looked at, so they work the same everywhere.
std::optional<bool> OnKey(Dialog& dialog, const InputEvent& event, ChosenFile& chosen) {
  if (IsChar(event, kEscape)) return false;
  if (IsChar(event, kTab)) {
    MoveFocus(dialog, 1);
    return std::nullopt;
  }
  if (IsKey(event, KEY_BTAB)) {
    MoveFocus(dialog, -1);
    return std::nullopt;
  }
  switch (dialog.focus) {
    case Focus::Name:
      if (IsChar(event, kEnter)) return Accept(dialog, chosen);
      // The field gets each key first; Down moves to the file list only when the field has no use
      // for it.
      if (!EditKey(dialog.name, event) && IsKey(event, KEY_DOWN)) dialog.focus = Focus::Files;
      break;
    case Focus::Files:
    case Focus::Folders:
      return OnListKey(dialog, event, chosen);
    case Focus::Types:
      if (IsKey(event, KEY_UP) || IsKey(event, KEY_LEFT)) SetType(dialog, dialog.type - 1);
      if (IsKey(event, KEY_DOWN) || IsKey(event, KEY_RIGHT)) SetType(dialog, dialog.type + 1);
      if (IsChar(event, kEnter)) return Accept(dialog, chosen);
      break;
    case Focus::Ok:
      if (IsChar(event, kEnter) || IsChar(event, L' ')) return Accept(dialog, chosen);
      break;
    case Focus::Cancel:
      if (IsChar(event, kEnter) || IsChar(event, L' ')) return false;
      break;
  }
  return std::nullopt;
}

// A click on the selected entry of the focused list opens it, as a double click would.
std::optional<bool> OnListClick(Dialog& dialog, Focus list, int index, ChosenFile& chosen) {
  bool files = list == Focus::Files;
  int count = static_cast<int>(files ? dialog.listing.files.size() : dialog.listing.folders.size());
  // A click on the blank rows below the last entry changes neither focus nor selection.
  if (index >= count) return std::nullopt;
  // Worked out before focus and selection change; afterwards every first click would look like a
  // second one.
  bool again = dialog.focus == list && index == (files ? dialog.files : dialog.folders).selected;
  dialog.focus = list;
  if (files) {
    SelectFile(dialog, index);
    if (again) return Accept(dialog, chosen);
  } else {
    SelectFolder(dialog, index);
    if (again) OpenSelectedFolder(dialog);
  }
  return std::nullopt;
}

// Turns a position into the part of the dialog under it, with the same kind of result as OnKey.
// The layout is asked for anew at each event, so it follows a resize. The list areas leave out
// their frames, hence the offsets of 1 and 2.
std::optional<bool> OnMouse(Dialog& dialog, const InputEvent& event, ChosenFile& chosen) {
  Layout layout = LayoutOf();
  int rows = ListRows(layout);
  bool inFiles =
      Inside(event.y, event.x, layout.listTop + 1, layout.columnA + 1, rows, layout.widthA - 2);
  bool inFolders =
      Inside(event.y, event.x, layout.listTop + 1, layout.columnB + 1, rows, layout.widthB - 2);
  if (event.mouse != InputEvent::Press) {
    int step = event.mouse == InputEvent::WheelUp ? -kWheelStep : kWheelStep;
    // The wheel moves the selection of the list under the pointer and leaves the focus where it
    // is.
    if (inFiles) SelectFile(dialog, dialog.files.selected + step);
    if (inFolders) SelectFolder(dialog, dialog.folders.selected + step);
    return std::nullopt;
  }
  if (inFiles) {
    // With list.top 10 and listTop 5, a click on row 6 means entry 10 and one on row 8 entry 12.
    return OnListClick(
        dialog, Focus::Files, dialog.files.top + event.y - layout.listTop - 1, chosen);
  }
  if (inFolders) {
    return OnListClick(
        dialog, Focus::Folders, dialog.folders.top + event.y - layout.listTop - 1, chosen);
  }
  if (Inside(event.y, event.x, layout.fieldRow, layout.columnA, 1, layout.widthA)) {
    // The click that enters the field selects its whole text, and a further click there removes
    // the selection. This has to be read before the focus is set.
    dialog.name.selected = dialog.focus != Focus::Name;
    dialog.focus = Focus::Name;
  } else if (Inside(event.y, event.x, layout.typeRow, layout.columnA, 1, layout.widthA)) {
    dialog.focus = Focus::Types;
    // The filter row opens no list; each click asks for the next type.
    SetType(dialog, dialog.type + 1);
  } else if (Inside(event.y,
                    event.x,
                    layout.typeRow,
                    layout.okLeft,
                    1,
                    static_cast<int>(kOkButton.size()))) {
    dialog.focus = Focus::Ok;
    return Accept(dialog, chosen);
  } else if (Inside(event.y,
                    event.x,
                    layout.typeRow,
                    layout.cancelLeft,
                    1,
                    static_cast<int>(kCancelButton.size()))) {
    return false;
  } else if (!Inside(event.y, event.x, layout.top, layout.left, layout.height, layout.width)) {
    // Only clicks outside the dialog beep; those on its unused parts are ignored.
    beep();
  }
  return std::nullopt;
}

}  // namespace

bool ChooseFile(const FileDialog& request, ChosenFile& chosen) {
  EnsureTerminal();
  Dialog dialog{request, {}, 0, {}, {}, {}, {}, Focus::Name, {}, {}};
  if (request.hasCustomFilter) dialog.types.push_back(request.customFilter);
  dialog.types.insert(dialog.types.end(), request.filters.begin(), request.filters.end());
  // Keeps at least one type, which the clamp and the lookup below rely on.
  if (dialog.types.empty()) dialog.types.push_back({"All files", "*.*"});
  // filterIndex counts from 1 and leaves out the custom filter, which stands first when present.
  // With it, index 2 becomes entry 2 and index 0 the custom filter; without it, index 0 gives -1
  // and is raised to 0.
  int preselected = request.filterIndex - 1 + (request.hasCustomFilter ? 1 : 0);
  dialog.type = std::clamp(preselected, 0, static_cast<int>(dialog.types.size()) - 1);
  dialog.patterns = dialog.types[dialog.type].patterns;
  // Kept apart from dialog.folder, since the record needs the folder the dialog began in and
  // Accept may change the current one.
  std::string folder = GetCurrentDir();
  SetFolder(dialog, folder);

  // Fitted on every draw, so that a resize leaves what is shown and what a click hits alike.
  OverlayScope overlay([&dialog] {
    FitLists(dialog);
    DrawFileDialog(dialog);
  });
  // Filled in place of `chosen`, which stays untouched when the dialog is cancelled.
  ChosenFile result;
  for (;;) {
    RedrawAll();
    InputEvent event = NextEvent(-1);
    std::optional<bool> outcome = event.kind == InputEvent::Mouse ? OnMouse(dialog, event, result)
                                                                  : OnKey(dialog, event, result);
    // No outcome means that the dialog goes on; the choice or the cancel is recorded once, just
    // before returning.
    if (!outcome) continue;
    RecordFileChoice(folder, *outcome ? &result : nullptr);
    if (*outcome) chosen = result;
    return *outcome;
  }
}
