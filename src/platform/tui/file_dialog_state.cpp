/*
 * Changes the open dialog's state as the user moves between folders, filters and entries, and
 * works out where its parts stand on the terminal. A new folder or filter goes through Relist,
 * which reads the folder again and puts both lists back at their first entry. Selections go
 * through SelectEntry, which keeps them in range and in view. The layout is computed from the
 * terminal's size on each call and not kept in the dialog, so FitLists is what brings the scroll
 * positions in line after a resize.
 */
#include "platform/tui/file_dialog_state.h"

#include <algorithm>
#include <iterator>

#include "platform/tui/curses_wide.h"
#include "platform/tui/screen.h"
#include "platform/tui/text.h"

namespace {

namespace fs = std::filesystem;

constexpr Focus kFocusOrder[] = {
    Focus::Name, Focus::Files, Focus::Folders, Focus::Types, Focus::Ok, Focus::Cancel};

// Scrolls no further than needed: with 10 rows from top 0, selecting entry 12 gives top 3.
void Reveal(ListState& list, int rows) {
  if (list.selected < list.top) list.top = list.selected;
  if (list.selected >= list.top + rows) list.top = list.selected - rows + 1;
}

// After the list grew taller, no rows stay empty below its end.
void Fit(ListState& list, size_t count, int rows) {
  // With 10 entries, 8 rows and top 5, top drops to 2; a list shorter than the view gets 0.
  list.top = std::max(0, std::min(list.top, static_cast<int>(count) - rows));
  Reveal(list, rows);
}

// The entry nearest to `index` of a list of `count`, shown; false when the list is empty.
bool SelectEntry(ListState& list, int index, size_t count) {
  if (count == 0) return false;
  list.selected = std::clamp(index, 0, static_cast<int>(count) - 1);
  Reveal(list, ListRows(LayoutOf()));
  return true;
}

// The folder's lists again, under the current patterns.
void Relist(Dialog& dialog) {
  dialog.listing = ListFolder(dialog.folder, dialog.patterns);
  dialog.files = {};
  dialog.folders = {};
}

}  // namespace

Layout LayoutOf() {
  Layout layout;
  layout.width = std::min(COLS - 2, 78);
  // The title line stays in sight, with its close box.
  layout.height = std::min(LINES - 2, 22);
  layout.top = std::max(kTitleRow + 1, (LINES - layout.height) / 2);
  layout.left = std::max(0, (COLS - layout.width) / 2);
  layout.columnA = layout.left + 2;
  // The 6 columns are a margin of 2 on either side and a gap of 2; an odd column goes to widthB.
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

void SetFolder(Dialog& dialog, fs::path folder) {
  folder = folder.lexically_normal();
  // A trailing slash would make parent_path() return the same folder, so "/a/b/" becomes "/a/b";
  // the root keeps its slash.
  if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
  dialog.folder = folder;
  Relist(dialog);
}

void FitLists(Dialog& dialog) {
  int rows = ListRows(LayoutOf());
  Fit(dialog.files, dialog.listing.files.size(), rows);
  Fit(dialog.folders, dialog.listing.folders.size(), rows);
}

void SetType(Dialog& dialog, int type) {
  int count = static_cast<int>(dialog.types.size());
  // Wraps both ways: with 3 types, -1 gives 2. The list of types must not be empty.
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
  // As a dialog's edit field does, the name is taken whole on the way in.
  dialog.name.selected = dialog.focus == Focus::Name;
}

void SelectFile(Dialog& dialog, int index) {
  // An empty list leaves the name field as it was.
  if (!SelectEntry(dialog.files, index, dialog.listing.files.size())) return;
  SetEditText(dialog.name,
              WideFromUtf8(dialog.listing.files[static_cast<size_t>(dialog.files.selected)]));
}

void SelectFolder(Dialog& dialog, int index) {
  SelectEntry(dialog.folders, index, dialog.listing.folders.size());
}

void OpenSelectedFolder(Dialog& dialog) {
  if (dialog.listing.folders.empty()) return;
  const std::string& name = dialog.listing.folders[static_cast<size_t>(dialog.folders.selected)];
  SetFolder(dialog, name == ".." ? dialog.folder.parent_path() : dialog.folder / name);
}
