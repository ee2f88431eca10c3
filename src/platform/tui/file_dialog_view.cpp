// How the file dialog looks: the name, the files, the folders, the filter and the buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/tui/draw.h"
#include "platform/tui/file_dialog_state.h"
#include "platform/tui/screen.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

std::wstring TypeText(const FileFilter& filter) {
  return WideFromUtf8(filter.description + " (" + filter.patterns + ")");
}

// The end of a text that does not fit, with an ellipsis in front.
std::wstring Tail(const std::wstring& text, int width) {
  // Sizes are counted in characters. A text of 15 in a width of 10 becomes the ellipsis and its
  // last 9, so the innermost folder of a long path stays readable.
  if (static_cast<int>(text.size()) <= width) return text;
  // No room for an ellipsis beside text: width 1 gives the last character, width 0 or less an
  // empty string.
  if (width <= 1) return text.substr(text.size() - static_cast<size_t>(std::max(0, width)));
  return L"…" + text.substr(text.size() - static_cast<size_t>(width - 1));
}

// Draws one framed list, whose inner rows are the ones ListRows counts, so the scrolling done on
// the state matches what is seen here. Items and list must describe the same entries in the same
// order.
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
    // The size check keeps an empty list, whose selected is still 0, from showing a selection bar.
    if (index == list.selected && index < static_cast<int>(items.size())) {
      // The bold applies to the unfocused case alone: the selection stays visible there without
      // looking like the focus.
      attr = focused ? Attr(Role::FieldSelected) : Attr(Role::Field) | A_BOLD;
    }
    // Filled before the text, so that the bar spans the row and rows past the last item are blank.
    FillRow(layout.listTop + 1 + row, x + 1, width - 2, attr);
    if (index < static_cast<int>(items.size())) {
      PutText(layout.listTop + 1 + row, x + 1, items[static_cast<size_t>(index)], attr, width - 2);
    }
  }
  attr_t border = Attr(Role::Box);
  // The arrows sit on the frame, one column in from its corner, and show that entries lie beyond
  // the view. With 20 items and 12 rows, the lower one disappears at top 8.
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

// The brackets are for display only; the listing keeps the bare names, which OpenSelectedFolder
// joins to the path.
std::vector<std::wstring> FolderItems(const Dialog& dialog) {
  std::vector<std::wstring> items;
  for (const std::string& folder : dialog.listing.folders) {
    items.push_back(L"[" + WideFromUtf8(folder) + L"]");
  }
  return items;
}

}  // namespace

void DrawFileDialog(const Dialog& dialog) {
  Layout layout = LayoutOf();
  attr_t box = Attr(Role::Box);
  DrawBox(layout.top, layout.left, layout.height, layout.width, L"Open");

  PutText(layout.top + 2, layout.columnA, L"File Name:", box);
  DrawLineEdit(
      dialog.name, layout.fieldRow, layout.columnA, layout.widthA, dialog.focus == Focus::Name);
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
  // Shows the chosen type's own patterns, even while a typed wildcard in dialog.patterns decides
  // what is listed. The width less 2 leaves the last column to the arrow and a blank before it.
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
}
