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

// Fits the narrowest terminal the program draws on.
constexpr std::wstring_view kHints =
    L" ↑↓ PgUp PgDn  Tab: topic  Enter: open  Bksp: back  Esc: close";
constexpr int kWheelLines = 3;

// One screen row of the text: a piece of a line, wrapped to the viewer's width.
struct Row {
  int line;
  std::wstring text;
};

struct Viewer {
  std::wstring caption;
  HelpText text;
  std::vector<Row> rows;  // for `wrapWidth` columns
  int wrapWidth = 0;
  int top = 0;               // the first row shown
  int link = -1;             // the selected link, -1 for none
  std::vector<int> history;  // the line at the top before each jump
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

// Text from the first column, other than headings and their underlines, runs on to the next
// line: such a paragraph is wrapped as a whole.
bool IsProse(const HelpText& text, size_t line) {
  const std::wstring& content = text.lines[line];
  return !content.empty() && content[0] != L' ' && !text.headings[line] &&
         !(line > 0 && text.headings[line - 1]);
}

// Lines first to last as they are when they fit; else wrapped, under the first line's indent.
void AppendParagraph(
    std::vector<Row>& rows, const HelpText& text, size_t first, size_t last, int width) {
  bool fits = std::all_of(
      text.lines.begin() + static_cast<std::ptrdiff_t>(first),
      text.lines.begin() + static_cast<std::ptrdiff_t>(last),
      [width](const std::wstring& line) { return static_cast<int>(line.size()) <= width; });
  if (fits) {
    for (size_t i = first; i < last; ++i) rows.push_back({static_cast<int>(i), text.lines[i]});
    return;
  }
  std::wstring joined = text.lines[first];
  for (size_t i = first + 1; i < last; ++i) joined += L" " + text.lines[i];
  size_t indent = std::min(joined.find_first_not_of(L' '), static_cast<size_t>(width / 2));
  std::wstring margin(indent, L' ');
  for (const std::wstring& piece :
       WordWrap(joined.substr(indent), width - static_cast<int>(indent))) {
    rows.push_back({static_cast<int>(first), margin + piece});
  }
}

int FirstRowOf(const Viewer& viewer, int line) {
  auto row =
      std::lower_bound(viewer.rows.begin(), viewer.rows.end(), line, [](const Row& row, int value) {
        return row.line < value;
      });
  return static_cast<int>(row - viewer.rows.begin());
}

int LineAtTop(const Viewer& viewer) {
  return viewer.top < static_cast<int>(viewer.rows.size()) ? viewer.rows[viewer.top].line : 0;
}

int MaxTop(const Viewer& viewer) {
  return std::max(0, static_cast<int>(viewer.rows.size()) - LayoutOf().rows);
}

void ScrollTo(Viewer& viewer, int top) { viewer.top = std::clamp(top, 0, MaxTop(viewer)); }

// The rows for the terminal's width; the line at the top stays there.
void Fit(Viewer& viewer) {
  int width = LayoutOf().columns;
  if (width != viewer.wrapWidth) {
    int line = LineAtTop(viewer);
    viewer.rows.clear();
    const HelpText& text = viewer.text;
    for (size_t first = 0, last = 0; first < text.lines.size(); first = last) {
      last = first + 1;
      if (IsProse(text, first)) {
        while (last < text.lines.size() && IsProse(text, last)) ++last;
      }
      AppendParagraph(viewer.rows, text, first, last, width);
    }
    viewer.wrapWidth = width;
    viewer.top = FirstRowOf(viewer, line);
  }
  ScrollTo(viewer, viewer.top);
}

int LinkAtLine(const Viewer& viewer, int line) {
  for (size_t i = 0; i < viewer.text.links.size(); ++i) {
    if (viewer.text.links[i].line == line) return static_cast<int>(i);
  }
  return -1;
}

void Draw(const Viewer& viewer) {
  Layout layout = LayoutOf();
  attr_t box = Attr(Role::Box);
  // The viewer fills the screen below the title: its shadow falls outside.
  DrawBox(layout.top, layout.left, layout.height, layout.width, viewer.caption);
  for (int row = 0; row < layout.rows; ++row) {
    int index = viewer.top + row;
    if (index >= static_cast<int>(viewer.rows.size())) break;
    int line = viewer.rows[static_cast<size_t>(index)].line;
    attr_t attr = box;
    if (viewer.text.headings[static_cast<size_t>(line)]) attr = Attr(Role::HelpHeading);
    int link = LinkAtLine(viewer, line);
    if (link >= 0) attr = Attr(link == viewer.link ? Role::HelpLinkSelected : Role::HelpLink);
    const std::wstring& text = viewer.rows[static_cast<size_t>(index)].text;
    size_t start = text.find_first_not_of(L' ');
    if (link >= 0 && start != std::wstring::npos) {
      // Only the words are marked, not the indent.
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
    while (first < count &&
           FirstRowOf(viewer, viewer.text.links[static_cast<size_t>(first)].line) < viewer.top) {
      ++first;
    }
    viewer.link = step > 0 ? first % count : (first + count - 1) % count;
  } else {
    viewer.link = ((viewer.link + step) % count + count) % count;
  }
  int row = FirstRowOf(viewer, viewer.text.links[static_cast<size_t>(viewer.link)].line);
  int rows = LayoutOf().rows;
  if (row < viewer.top || row >= viewer.top + rows) ScrollTo(viewer, row - rows / 2);
}

void Jump(Viewer& viewer, int link) {
  viewer.history.push_back(LineAtTop(viewer));
  ScrollTo(viewer, FirstRowOf(viewer, viewer.text.links[static_cast<size_t>(link)].target));
  viewer.link = -1;
}

void Back(Viewer& viewer) {
  if (viewer.history.empty()) return;
  ScrollTo(viewer, FirstRowOf(viewer, viewer.history.back()));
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
    int row = viewer.top + event.y - layout.textTop;
    if (IsPress(event) && event.y >= layout.textTop && row < viewer.top + layout.rows &&
        row < static_cast<int>(viewer.rows.size())) {
      int link = LinkAtLine(viewer, viewer.rows[static_cast<size_t>(row)].line);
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
  viewer.text = ParseHelpText(TablesLine() + "\n\n" + content.str());
  Fit(viewer);
  // Fitted on every draw, so that a resize leaves what is shown and what a click hits alike.
  OverlayScope overlay([&viewer] {
    Fit(viewer);
    Draw(viewer);
  });
  for (;;) {
    RedrawAll();
    if (!OnEvent(viewer, NextEvent(-1))) return;
  }
}
