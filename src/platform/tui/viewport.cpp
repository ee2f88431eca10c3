/*
 * Keeps the position of a window onto the console buffer and draws that part with its two scroll
 * bars. Output asks for following, which takes effect at the next draw; scrolling by hand ends it
 * and fixes the position. The area is computed from the terminal size on each call, so drawing,
 * clicks and caret placement use the same geometry. Positions are clamped after every change by
 * the user and before each draw.
 */
#include "platform/tui/viewport.h"

#include <algorithm>
#include <string>

#include "platform/console_model.h"
#include "platform/tui/curses_wide.h"
#include "platform/tui/draw.h"
#include "platform/tui/messages.h"
#include "platform/tui/screen.h"
#include "platform/tui/status_bar.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

int g_viewTop = 0;
int g_viewLeft = 0;
// While true, each draw first moves the view to the cursor.
bool g_follow = true;

// The largest first row that still fills the area; 0 when the whole buffer fits.
int MaxTop() { return std::max(0, kConsoleRows - ConsoleArea().height); }
int MaxLeft() { return std::max(0, kConsoleColumns - ConsoleArea().width); }

void Clamp() {
  g_viewTop = std::clamp(g_viewTop, 0, MaxTop());
  g_viewLeft = std::clamp(g_viewLeft, 0, MaxLeft());
}

// Moves the view only when the cursor lies outside it. At width 79, a cursor at column 90 and a
// view starting at 100 gives a start of 12, with the cursor in the last cell; a cursor at column
// 10 gives 0.
void FollowCursor() {
  const ConsoleModel& console = Console();
  ScreenRect area = ConsoleArea();
  if (console.row < g_viewTop) g_viewTop = console.row;
  if (console.row >= g_viewTop + area.height) g_viewTop = console.row - area.height + 1;
  // Back to the left, as far as the cursor lets: after a long row of output the view stands
  // at column 1 again, where the next lines begin.
  if (console.column < g_viewLeft) g_viewLeft = std::max(0, console.column - area.width + 1);
  if (console.column >= g_viewLeft + area.width) g_viewLeft = console.column - area.width + 1;
}

// A scroll bar's thumb along its track (the cells between the two arrows).
struct Thumb {
  int start;
  int length;
};

// The thumb's share of the track equals the visible share of the buffer. A track of 20, 25 of 100
// visible and position 30 of 75 give length 5 and start 15 * 30 / 75 = 6; at position 75 the start
// is 15 and the thumb touches the end.
Thumb ThumbOf(int track, int total, int visible, int position, int maxPosition) {
  // At least one cell, so the thumb does not vanish; the upper bound is kept at 1 or more because
  // clamp needs ordered limits even when the track is empty.
  int length = std::clamp(track * visible / total, 1, std::max(1, track));
  int start = maxPosition > 0 ? (track - length) * position / maxPosition : 0;
  return {start, length};
}

Thumb VerticalThumb() {
  ScreenRect area = ConsoleArea();
  return ThumbOf(area.height - 2, kConsoleRows, area.height, g_viewTop, MaxTop());
}

Thumb HorizontalThumb() {
  ScreenRect area = ConsoleArea();
  return ThumbOf(area.width - 2, kConsoleColumns, area.width, g_viewLeft, MaxLeft());
}

std::wstring BarText(wchar_t first, wchar_t last, int length, Thumb thumb) {
  std::wstring text(static_cast<size_t>(std::max(0, length)), L'░');
  // No room for two arrows, so only the bare track is returned.
  if (length < 2) return text;
  // The second condition keeps the thumb off the closing arrow on very short bars.
  for (int i = 0; i < thumb.length && thumb.start + i < length - 2; ++i) {
    text[static_cast<size_t>(1 + thumb.start + i)] = L'█';
  }
  text.front() = first;
  text.back() = last;
  return text;
}

void DrawScrollBars() {
  ScreenRect area = ConsoleArea();
  attr_t attr = Attr(Role::ScrollBar);
  std::wstring vertical = BarText(L'▲', L'▼', area.height, VerticalThumb());
  for (int i = 0; i < area.height; ++i) {
    PutText(area.top + i, area.left + area.width, std::wstring_view(&vertical[i], 1), attr);
  }
  PutText(
      area.top + area.height, area.left, BarText(L'◄', L'►', area.width, HorizontalThumb()), attr);
  PutText(area.top + area.height, area.left + area.width, L" ", attr);
}

// Where a click on a bar of `length` cells falls: arrows step, the track pages.
std::optional<int> BarHit(int offset, int length, Thumb thumb) {
  if (offset < 0 || offset >= length) return std::nullopt;
  if (offset == 0) return SB_LINEUP;
  if (offset == length - 1) return SB_LINEDOWN;
  int inTrack = offset - 1;
  if (inTrack < thumb.start) return SB_PAGEUP;
  if (inTrack >= thumb.start + thumb.length) return SB_PAGEDOWN;
  return std::nullopt;
}

}  // namespace

// Leaves out the title, menu bar, bottom scroll bar and status line, and one column for the right
// bar. A terminal of 24 by 80 gives top 2, height 20 and width 79; a tiny one gives 0, not a
// negative size.
ScreenRect ConsoleArea() {
  return {kMenuBarRow + 1,
          0,
          std::max(0, LINES - kMenuBarRow - 2 - kStatusRows),
          std::max(0, COLS - 1)};
}

void ViewFollowCursor() { g_follow = true; }

void ViewScroll(bool vertical, int code) {
  ScreenRect area = ConsoleArea();
  int& position = vertical ? g_viewTop : g_viewLeft;
  // One line or column less than the view, so that a page keeps some of what was shown before.
  int page = std::max(1, (vertical ? area.height : area.width) - 1);
  switch (code) {
    case SB_LINEUP:
      --position;
      break;
    case SB_LINEDOWN:
      ++position;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = vertical ? MaxTop() : MaxLeft();
      break;
    default:
      return;
  }
  // Otherwise the next draw would jump back to the cursor. An unknown code has returned above and
  // leaves following as it was.
  g_follow = false;
  Clamp();
}

void ViewToContentEnd() {
  int last = 0;
  for (const auto& row : Console().cells) {
    // Each row is searched only to the right of the best column so far, so the result is the
    // rightmost one of all rows.
    for (int column = kConsoleColumns - 1; column > last; --column) {
      if (row[column] != ' ') {
        last = column;
        break;
      }
    }
  }
  g_follow = false;
  // Leaves one cell after the last character: column 99 at width 79 gives a start of 22. Short
  // content gives a negative start, which Clamp turns into 0.
  g_viewLeft = last + 2 - ConsoleArea().width;
  Clamp();
}

void DrawViewport() {
  if (g_follow) FollowCursor();
  // The terminal may have changed size since the position was set.
  Clamp();
  ScreenRect area = ConsoleArea();
  const ConsoleModel& console = Console();
  attr_t attr = Attr(Role::Console);
  std::wstring line(static_cast<size_t>(area.width), L' ');
  for (int i = 0; i < area.height; ++i) {
    int row = g_viewTop + i;
    line.assign(line.size(), L' ');
    // On a terminal taller than the buffer the remaining rows are drawn blank, which wipes what
    // stood there.
    if (row < kConsoleRows) {
      for (int column = 0; column < area.width && g_viewLeft + column < kConsoleColumns; ++column) {
        line[static_cast<size_t>(column)] = DisplayChar(console.cells[row][g_viewLeft + column]);
      }
    }
    PutText(area.top + i, area.left, line, attr);
  }
  DrawScrollBars();
}

// Relies on the position the last draw settled, so it belongs after DrawViewport; y and x are set
// only when the result is true.
bool ConsoleCaretOnScreen(int& y, int& x) {
  const ConsoleModel& console = Console();
  ScreenRect area = ConsoleArea();
  int row = console.row - g_viewTop;
  int column = console.column - g_viewLeft;
  if (row < 0 || row >= area.height || column < 0 || column >= area.width) return false;
  y = area.top + row;
  x = area.left + column;
  return true;
}

// The thumbs are worked out from the current position as in drawing, so a click is judged against
// the bar on screen. The corner cell between the bars belongs to neither.
std::optional<ScrollRequest> ScrollBarAt(int y, int x) {
  ScreenRect area = ConsoleArea();
  if (x == area.left + area.width && y >= area.top && y < area.top + area.height) {
    if (auto code = BarHit(y - area.top, area.height, VerticalThumb())) {
      return ScrollRequest{true, *code};
    }
  }
  if (y == area.top + area.height && x >= area.left && x < area.left + area.width) {
    if (auto code = BarHit(x - area.left, area.width, HorizontalThumb())) {
      return ScrollRequest{false, *code};
    }
  }
  return std::nullopt;
}
