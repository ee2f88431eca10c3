// The file dialog of ChooseFile: a typed name or path, the folder's files under the chosen
// filter, its subfolders, the filter list, OK and Cancel.
#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/tui/draw.h"
#include "platform/tui/file_listing.h"
#include "platform/tui/keys.h"
#include "platform/tui/message_box.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

namespace fs = std::filesystem;

enum class Focus { Name, Files, Folders, Types, Ok, Cancel };
constexpr Focus kFocusOrder[] = {
    Focus::Name, Focus::Files, Focus::Folders, Focus::Types, Focus::Ok, Focus::Cancel};
constexpr std::wstring_view kOkButton = L"[  OK  ]";
constexpr std::wstring_view kCancelButton = L"[ Cancel ]";
constexpr int kWheelStep = 3;

struct ListState {
  int selected = 0;
  int top = 0;
};

struct Dialog {
  const FileDialog& request;
  std::vector<FileFilter> types;  // the custom filter first, when there is one
  int type = 0;
  std::string patterns;  // what the file list shows: the type's, or a typed wildcard
  fs::path folder;
  FolderListing listing;
  std::wstring name;
  Focus focus = Focus::Name;
  ListState files;
  ListState folders;
};

struct Layout {
  int top, left, height, width;
  int columnA, widthA;  // the name, the files and the filter list
  int columnB, widthB;  // the folder, its subfolders and the buttons
  int fieldRow;
  int listTop, listHeight;
  int typeRow;
  int okLeft, cancelLeft;
};

Layout LayoutOf() {
  Layout layout;
  layout.width = std::min(COLS - 2, 78);
  layout.height = std::min(LINES - 1, 22);
  layout.top = std::max(0, (LINES - layout.height) / 2);
  layout.left = std::max(0, (COLS - layout.width) / 2);
  layout.columnA = layout.left + 2;
  layout.widthA = (layout.width - 6) / 2;
  layout.columnB = layout.columnA + layout.widthA + 2;
  layout.widthB = layout.width - 6 - layout.widthA;
  layout.fieldRow = layout.top + 3;
  layout.listTop = layout.top + 4;
  layout.listHeight = layout.height - 8;
  layout.typeRow = layout.top + layout.height - 3;
  layout.cancelLeft = layout.columnB + layout.widthB - static_cast<int>(kCancelButton.size());
  layout.okLeft = layout.cancelLeft - 2 - static_cast<int>(kOkButton.size());
  return layout;
}

int ListRows(const Layout& layout) { return std::max(1, layout.listHeight - 2); }

bool Inside(int y, int x, int top, int left, int height, int width) {
  return y >= top && y < top + height && x >= left && x < left + width;
}

std::wstring TypeText(const FileFilter& filter) {
  return WideFromUtf8(filter.description + " (" + filter.patterns + ")");
}

// The end of a text that does not fit, with an ellipsis in front.
std::wstring Tail(const std::wstring& text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  if (width <= 1) return text.substr(text.size() - static_cast<size_t>(std::max(0, width)));
  return L"…" + text.substr(text.size() - static_cast<size_t>(width - 1));
}

void Reveal(ListState& list, int rows) {
  if (list.selected < list.top) list.top = list.selected;
  if (list.selected >= list.top + rows) list.top = list.selected - rows + 1;
}

void Relist(Dialog& dialog) {
  dialog.listing = ListFolder(dialog.folder, dialog.patterns);
  dialog.files = {};
  dialog.folders = {};
}

void SetFolder(Dialog& dialog, fs::path folder) {
  folder = folder.lexically_normal();
  if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
  dialog.folder = folder;
  Relist(dialog);
}

void SetType(Dialog& dialog, int type) {
  int count = static_cast<int>(dialog.types.size());
  dialog.type = (type % count + count) % count;
  dialog.patterns = dialog.types[dialog.type].patterns;
  Relist(dialog);
}

void MoveFocus(Dialog& dialog, int step) {
  constexpr int count = static_cast<int>(std::size(kFocusOrder));
  int index =
      static_cast<int>(std::find(std::begin(kFocusOrder), std::end(kFocusOrder), dialog.focus) -
                       std::begin(kFocusOrder));
  dialog.focus = kFocusOrder[((index + step) % count + count) % count];
}

void DrawList(const Layout& layout,
              int x,
              int width,
              const std::vector<std::wstring>& items,
              const ListState& list,
              bool focused) {
  DrawFrame(layout.listTop, x, layout.listHeight, width, Attr(Role::Box));
  int rows = ListRows(layout);
  for (int row = 0; row < rows; ++row) {
    int index = list.top + row;
    attr_t attr = Attr(Role::Field);
    if (index == list.selected && index < static_cast<int>(items.size())) {
      attr = focused ? Attr(Role::FieldSelected) : Attr(Role::Field) | A_BOLD;
    }
    FillRow(layout.listTop + 1 + row, x + 1, width - 2, attr);
    if (index < static_cast<int>(items.size())) {
      PutText(layout.listTop + 1 + row, x + 1, items[static_cast<size_t>(index)], attr, width - 2);
    }
  }
  attr_t border = Attr(Role::Box);
  if (list.top > 0) PutText(layout.listTop, x + width - 2, L"▲", border);
  if (list.top + rows < static_cast<int>(items.size())) {
    PutText(layout.listTop + layout.listHeight - 1, x + width - 2, L"▼", border);
  }
}

std::vector<std::wstring> FileItems(const Dialog& dialog) {
  std::vector<std::wstring> items;
  for (const std::string& file : dialog.listing.files) items.push_back(WideFromUtf8(file));
  return items;
}

std::vector<std::wstring> FolderItems(const Dialog& dialog) {
  std::vector<std::wstring> items;
  for (const std::string& folder : dialog.listing.folders) {
    items.push_back(L"[" + WideFromUtf8(folder) + L"]");
  }
  return items;
}

void Draw(const Dialog& dialog) {
  Layout layout = LayoutOf();
  attr_t box = Attr(Role::Box);
  DrawFrame(layout.top, layout.left, layout.height, layout.width, box);
  DrawShadow(layout.top, layout.left, layout.height, layout.width);
  FillRow(layout.top, layout.left, layout.width, Attr(Role::BoxCaption));
  PutText(layout.top, layout.left + (layout.width - 4) / 2, L"Open", Attr(Role::BoxCaption));

  PutText(layout.top + 2, layout.columnA, L"File Name:", box);
  FillRow(layout.fieldRow, layout.columnA, layout.widthA, Attr(Role::Field));
  std::wstring shown = Tail(dialog.name, layout.widthA - 1);
  PutText(layout.fieldRow, layout.columnA, shown, Attr(Role::Field));
  PutText(layout.top + 2, layout.columnB, L"Directories:", box);
  PutText(layout.fieldRow,
          layout.columnB,
          Tail(WideFromUtf8(dialog.folder.string()), layout.widthB),
          box);

  DrawList(layout,
           layout.columnA,
           layout.widthA,
           FileItems(dialog),
           dialog.files,
           dialog.focus == Focus::Files);
  DrawList(layout,
           layout.columnB,
           layout.widthB,
           FolderItems(dialog),
           dialog.folders,
           dialog.focus == Focus::Folders);

  PutText(layout.typeRow - 1, layout.columnA, L"List Files of Type:", box);
  attr_t type = Attr(dialog.focus == Focus::Types ? Role::FieldSelected : Role::Field);
  FillRow(layout.typeRow, layout.columnA, layout.widthA, type);
  PutText(
      layout.typeRow, layout.columnA, TypeText(dialog.types[dialog.type]), type, layout.widthA - 2);
  PutText(layout.typeRow, layout.columnA + layout.widthA - 1, L"▼", type);

  PutText(layout.typeRow,
          layout.okLeft,
          kOkButton,
          Attr(dialog.focus == Focus::Ok ? Role::ButtonFocused : Role::Button));
  PutText(layout.typeRow,
          layout.cancelLeft,
          kCancelButton,
          Attr(dialog.focus == Focus::Cancel ? Role::ButtonFocused : Role::Button));

  if (dialog.focus == Focus::Name) {
    SetCaret(layout.fieldRow, layout.columnA + static_cast<int>(shown.size()));
  }
}

std::string Trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A name without extension gets the default one, unless only the name as typed exists.
fs::path WithDefaultExtension(const fs::path& path, const std::string& extension) {
  if (extension.empty() || path.has_extension()) return path;
  fs::path extended = path;
  extended += "." + extension;
  std::error_code error;
  if (fs::exists(path, error) && !fs::exists(extended, error)) return path;
  return extended;
}

// OK with the typed name: a wildcard filters the list, a folder is entered, a file is chosen.
std::optional<bool> Accept(Dialog& dialog, ChosenFile& chosen) {
  std::string typed = Trimmed(Utf8FromWide(dialog.name));
  if (typed.empty() && dialog.focus == Focus::Files && !dialog.listing.files.empty()) {
    typed = dialog.listing.files[static_cast<size_t>(dialog.files.selected)];
  }
  if (typed.empty()) {
    beep();
    return std::nullopt;
  }
  if (HasWildcard(typed)) {
    dialog.patterns = typed;
    Relist(dialog);
    return std::nullopt;
  }
  fs::path path = typed;
  if (path.is_relative()) path = dialog.folder / path;
  path = path.lexically_normal();
  std::error_code error;
  if (fs::is_directory(path, error)) {
    SetFolder(dialog, path);
    dialog.name.clear();
    return std::nullopt;
  }
  fs::path file = WithDefaultExtension(path, dialog.request.defaultExtension);
  bool acceptable = dialog.request.mustExist ? fs::is_regular_file(file, error)
                                             : fs::is_directory(file.parent_path(), error);
  if (!acceptable) {
    RunMessageBox(WideFromUtf8(file.filename().string()) +
                      L"\nFile not found.\nPlease verify the correct path and file name are given.",
                  L"Open",
                  MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  chosen.path = file.string();
  chosen.title = file.filename().string();
  SetCurrentDir(file.parent_path().string());
  return true;
}

void SelectFile(Dialog& dialog, int index) {
  int count = static_cast<int>(dialog.listing.files.size());
  if (count == 0) return;
  dialog.files.selected = std::clamp(index, 0, count - 1);
  Reveal(dialog.files, ListRows(LayoutOf()));
  dialog.name = WideFromUtf8(dialog.listing.files[static_cast<size_t>(dialog.files.selected)]);
}

void SelectFolder(Dialog& dialog, int index) {
  int count = static_cast<int>(dialog.listing.folders.size());
  if (count == 0) return;
  dialog.folders.selected = std::clamp(index, 0, count - 1);
  Reveal(dialog.folders, ListRows(LayoutOf()));
}

void OpenSelectedFolder(Dialog& dialog) {
  if (dialog.listing.folders.empty()) return;
  const std::string& name = dialog.listing.folders[static_cast<size_t>(dialog.folders.selected)];
  SetFolder(dialog, name == ".." ? dialog.folder.parent_path() : dialog.folder / name);
}

// The step a navigation key takes in a list, if it is one.
std::optional<int> ListStep(const InputEvent& event, int current, int rows) {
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
  if (!target && event.kind == InputEvent::Char && event.ch > L' ') {
    target = FindByLetter(names, list.selected, event.ch);
  }
  if (target) {
    files ? SelectFile(dialog, *target) : SelectFolder(dialog, *target);
  } else if (IsChar(event, kEnter)) {
    if (files) return Accept(dialog, chosen);
    OpenSelectedFolder(dialog);
  }
  return std::nullopt;
}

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
      if (IsChar(event, kBackspace)) {
        if (!dialog.name.empty()) dialog.name.pop_back();
      } else if (event.kind == InputEvent::Char && event.ch >= L' ') {
        dialog.name += event.ch;
      } else if (IsKey(event, KEY_DOWN)) {
        dialog.focus = Focus::Files;
      }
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
  if (index >= count) return std::nullopt;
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

std::optional<bool> OnMouse(Dialog& dialog, const InputEvent& event, ChosenFile& chosen) {
  Layout layout = LayoutOf();
  int rows = ListRows(layout);
  bool inFiles =
      Inside(event.y, event.x, layout.listTop + 1, layout.columnA + 1, rows, layout.widthA - 2);
  bool inFolders =
      Inside(event.y, event.x, layout.listTop + 1, layout.columnB + 1, rows, layout.widthB - 2);
  if (event.mouse != InputEvent::Press) {
    int step = event.mouse == InputEvent::WheelUp ? -kWheelStep : kWheelStep;
    if (inFiles) SelectFile(dialog, dialog.files.selected + step);
    if (inFolders) SelectFolder(dialog, dialog.folders.selected + step);
    return std::nullopt;
  }
  if (inFiles) {
    return OnListClick(
        dialog, Focus::Files, dialog.files.top + event.y - layout.listTop - 1, chosen);
  }
  if (inFolders) {
    return OnListClick(
        dialog, Focus::Folders, dialog.folders.top + event.y - layout.listTop - 1, chosen);
  }
  if (Inside(event.y, event.x, layout.fieldRow, layout.columnA, 1, layout.widthA)) {
    dialog.focus = Focus::Name;
  } else if (Inside(event.y, event.x, layout.typeRow, layout.columnA, 1, layout.widthA)) {
    dialog.focus = Focus::Types;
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
  if (dialog.types.empty()) dialog.types.push_back({"All files", "*.*"});
  int preselected = request.filterIndex - 1 + (request.hasCustomFilter ? 1 : 0);
  dialog.type = std::clamp(preselected, 0, static_cast<int>(dialog.types.size()) - 1);
  dialog.patterns = dialog.types[dialog.type].patterns;
  SetFolder(dialog, GetCurrentDir());

  OverlayScope overlay([&dialog] { Draw(dialog); });
  ChosenFile result;
  for (;;) {
    RedrawAll();
    InputEvent event = NextEvent(-1);
    std::optional<bool> outcome = event.kind == InputEvent::Mouse ? OnMouse(dialog, event, result)
                                                                  : OnKey(dialog, event, result);
    if (!outcome) continue;
    if (*outcome) chosen = result;
    return *outcome;
  }
}
