// WinHelp: the help file in a scrollable viewer, opened at its index.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "platform/tui/draw.h"
#include "platform/tui/help_text.h"
#include "platform/tui/keys.h"
#include "platform/tui/message_box.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

constexpr std::wstring_view kHints =
    L" ↑↓ PgUp PgDn: scroll  Tab: next topic  Enter: open  Backspace: back  Esc: close";
constexpr int kWheelLines = 3;

struct Viewer {
  std::wstring caption;
  HelpText text;
  int top = 0;
  int link = -1;             // the selected link, -1 for none
  std::vector<int> history;  // where each jump came from
};

struct Layout {
  int top, left, height, width;
  int textTop, textLeft, rows, columns;
};

Layout LayoutOf() {
  Layout layout{kTitleRow + 1, 0, LINES - kTitleRow - 1, COLS, 0, 0, 0, 0};
  layout.textTop = layout.top + 1;
  layout.textLeft = layout.left + 2;
  layout.rows = std::max(1, layout.height - 4);
  layout.columns = std::max(1, layout.width - 4);
  return layout;
}

int MaxTop(const Viewer& viewer) {
  return std::max(0, static_cast<int>(viewer.text.lines.size()) - LayoutOf().rows);
}

void ScrollTo(Viewer& viewer, int top) { viewer.top = std::clamp(top, 0, MaxTop(viewer)); }

int LinkAtLine(const Viewer& viewer, int line) {
  for (size_t i = 0; i < viewer.text.links.size(); ++i) {
    if (viewer.text.links[i].line == line) return static_cast<int>(i);
  }
  return -1;
}

void Draw(const Viewer& viewer) {
  Layout layout = LayoutOf();
  attr_t box = Attr(Role::Box);
  DrawFrame(layout.top, layout.left, layout.height, layout.width, box);
  attr_t caption = Attr(Role::BoxCaption);
  FillRow(layout.top, layout.left, layout.width, caption);
  int captionWidth = static_cast<int>(viewer.caption.size());
  PutText(layout.top, std::max(0, (layout.width - captionWidth) / 2), viewer.caption, caption);
  for (int row = 0; row < layout.rows; ++row) {
    int line = viewer.top + row;
    if (line >= static_cast<int>(viewer.text.lines.size())) break;
    attr_t attr = box;
    if (viewer.text.headings[static_cast<size_t>(line)]) attr = Attr(Role::HelpHeading);
    int link = LinkAtLine(viewer, line);
    if (link >= 0) attr = Attr(link == viewer.link ? Role::HelpLinkSelected : Role::HelpLink);
    const std::wstring& text = viewer.text.lines[static_cast<size_t>(line)];
    if (link >= 0) {
      // Only the words are marked, not the indent.
      size_t start = text.find_first_not_of(L' ');
      size_t end = text.find_last_not_of(L' ') + 1;
      PutText(layout.textTop + row, layout.textLeft, text.substr(0, start), box, layout.columns);
      PutText(layout.textTop + row,
              layout.textLeft + static_cast<int>(start),
              std::wstring_view(text).substr(start, end - start),
              attr,
              layout.columns - static_cast<int>(start));
    } else {
      PutText(layout.textTop + row, layout.textLeft, text, attr, layout.columns);
    }
  }
  int hintsRow = layout.top + layout.height - 2;
  DrawFrameSeparator(hintsRow - 1, layout.left, layout.width, box);
  PutText(hintsRow, layout.left + 1, kHints, box, layout.width - 2);
  if (viewer.top > 0) PutText(layout.top + 1, layout.left + layout.width - 1, L"▲", box);
  if (viewer.top < MaxTop(viewer)) {
    PutText(hintsRow - 2, layout.left + layout.width - 1, L"▼", box);
  }
}

// The next link after the selected one (or after the top of the view), wrapping around.
void NextLink(Viewer& viewer, int step) {
  int count = static_cast<int>(viewer.text.links.size());
  if (count == 0) return;
  if (viewer.link < 0) {
    int first = 0;
    while (first < count && viewer.text.links[static_cast<size_t>(first)].line < viewer.top) {
      ++first;
    }
    viewer.link = step > 0 ? first % count : (first + count - 1) % count;
  } else {
    viewer.link = ((viewer.link + step) % count + count) % count;
  }
  int line = viewer.text.links[static_cast<size_t>(viewer.link)].line;
  int rows = LayoutOf().rows;
  if (line < viewer.top || line >= viewer.top + rows) ScrollTo(viewer, line - rows / 2);
}

void Jump(Viewer& viewer, int link) {
  viewer.history.push_back(viewer.top);
  ScrollTo(viewer, viewer.text.links[static_cast<size_t>(link)].target);
  viewer.link = -1;
}

void Back(Viewer& viewer) {
  if (viewer.history.empty()) return;
  ScrollTo(viewer, viewer.history.back());
  viewer.history.pop_back();
  viewer.link = -1;
}

// False when the viewer closes.
bool OnEvent(Viewer& viewer, const InputEvent& event) {
  int rows = LayoutOf().rows;
  if (IsChar(event, kEscape) || IsChar(event, L'q')) return false;
  if (IsKey(event, KEY_UP)) ScrollTo(viewer, viewer.top - 1);
  if (IsKey(event, KEY_DOWN)) ScrollTo(viewer, viewer.top + 1);
  if (IsKey(event, KEY_PPAGE)) ScrollTo(viewer, viewer.top - rows);
  if (IsKey(event, KEY_NPAGE) || IsChar(event, L' ')) ScrollTo(viewer, viewer.top + rows);
  if (IsKey(event, KEY_HOME)) ScrollTo(viewer, 0);
  if (IsKey(event, KEY_END)) ScrollTo(viewer, MaxTop(viewer));
  if (IsChar(event, kTab)) NextLink(viewer, 1);
  if (IsKey(event, KEY_BTAB)) NextLink(viewer, -1);
  if (IsChar(event, kEnter) && viewer.link >= 0) Jump(viewer, viewer.link);
  if (IsChar(event, kBackspace) || IsKey(event, KEY_LEFT)) Back(viewer);
  if (event.kind == InputEvent::Mouse) {
    if (event.mouse == InputEvent::WheelUp) ScrollTo(viewer, viewer.top - kWheelLines);
    if (event.mouse == InputEvent::WheelDown) ScrollTo(viewer, viewer.top + kWheelLines);
    Layout layout = LayoutOf();
    int row = event.y - layout.textTop;
    if (IsPress(event) && row >= 0 && row < layout.rows) {
      int link = LinkAtLine(viewer, viewer.top + row);
      if (link >= 0) Jump(viewer, link);
    }
  }
  return true;
}

}  // namespace

void WinHelp(const std::string& helpFile, int, int) {
  EnsureTerminal();
  std::optional<std::string> path = FindHelpFile(helpFile);
  std::ifstream file;
  if (path) file.open(*path, std::ios::binary);
  if (!file) {
    RunMessageBox(
        L"Cannot find the help file " + WideFromUtf8(helpFile) + L".", L"Help", MB_ICONEXCLAMATION);
    return;
  }
  std::ostringstream content;
  content << file.rdbuf();
  // The index stands at the top of the file, so the viewer opens there.
  Viewer viewer;
  viewer.caption = L"Help - " + WideFromUtf8(helpFile);
  viewer.text = ParseHelpText(content.str());
  OverlayScope overlay([&viewer] { Draw(viewer); });
  for (;;) {
    RedrawAll();
    if (!OnEvent(viewer, NextEvent(-1))) return;
  }
}
