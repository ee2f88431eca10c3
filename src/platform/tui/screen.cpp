/*
 * Composes the whole screen in a fixed order: title, menu bar, viewport, status line, then the
 * overlays. RedrawAll does this from scratch each time, and curses sends only the differences to
 * the terminal. Console output goes through MarkConsoleChanged, which notes the change and lets
 * RedrawIfDue limit how often drawing happens. Menus and boxes join in through OverlayScope, and
 * anything drawn may claim the cursor with SetCaret.
 */
#include "platform/tui/screen.h"

#include <algorithm>
#include <vector>

#include "platform/console_model.h"
#include "platform/tui/curses_wide.h"
#include "platform/tui/draw.h"
#include "platform/tui/menu_bar.h"
#include "platform/tui/shutdown.h"
#include "platform/tui/status_bar.h"
#include "platform/tui/terminal.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"
#include "platform/tui/tick.h"
#include "platform/tui/viewport.h"

namespace {

// Console output draws at most this often, so that writing per record costs nothing.
constexpr int64_t kRedrawIntervalMs = 33;
// Changes between two looks at the clock: a command writing per record changes cells a few
// times a record, far more often than a clock read is worth.
constexpr int kChangesPerClockRead = 16;
constexpr std::wstring_view kCloseBox = L"[X]";
// Smaller, the screen shows only a notice.
constexpr int kMinColumns = 64;
constexpr int kMinRows = 16;

std::vector<std::function<void()>> g_overlays;
bool g_shown = false;
std::wstring g_title;
int g_consoleCaretDepth = 0;
bool g_caretSet = false;
int g_caretY = 0;
int g_caretX = 0;
// -1 matches neither state, so the first PlaceCaret always calls curs_set.
int g_cursorVisibility = -1;
bool g_dirty = false;
int64_t g_lastDrawMs = 0;
int g_changesUnchecked = 0;

void DrawTitle() {
  attr_t attr = Attr(Role::Title);
  FillRow(kTitleRow, 0, COLS, attr);
  int width = static_cast<int>(g_title.size());
  PutText(kTitleRow,
          std::max(0, (COLS - width) / 2),
          g_title,
          attr,
          COLS - static_cast<int>(kCloseBox.size()) - 1);
  PutText(kTitleRow, COLS - static_cast<int>(kCloseBox.size()), kCloseBox, Attr(Role::CloseBox));
}

// Word-wrapped and centred: it must fit even a very small terminal.
void DrawTooSmallNotice() {
  std::wstring text = L"The terminal is too small for Tessaro: it needs " +
                      std::to_wstring(kMinColumns) + L" x " + std::to_wstring(kMinRows) +
                      L" characters.";
  std::vector<std::wstring> lines = WordWrap(text, COLS);
  int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    int width = static_cast<int>(lines[i].size());
    PutText(
        top + static_cast<int>(i), std::max(0, (COLS - width) / 2), lines[i], Attr(Role::Notice));
  }
}

// Must run after all drawing, which moves the curses cursor about. A failed curs_set is not noted,
// so the next redraw tries again.
void PlaceCaret() {
  int visibility = g_caretSet ? 1 : 0;
  if (g_caretSet) wmove(stdscr, g_caretY, g_caretX);
  if (visibility != g_cursorVisibility && curs_set(visibility) != ERR) {
    g_cursorVisibility = visibility;
  }
}

}  // namespace

void RedrawAll() {
  if (!TerminalActive()) return;
  werase(stdscr);
  // Each redraw starts without a caret; the last SetCaret during the drawing wins.
  g_caretSet = false;
  if (ScreenTooSmall()) {
    DrawTooSmallNotice();
  } else {
    if (g_shown) {
      DrawTitle();
      DrawMenuBar(-1);
      DrawViewport();
      DrawStatusLine();
      int y;
      int x;
      // An open overlay takes the cursor away from the console, even if it sets none itself.
      if (g_consoleCaretDepth > 0 && g_overlays.empty() && ConsoleCaretOnScreen(y, x)) {
        SetCaret(y, x);
      }
    }
    // Oldest first, so the newest overlay lies on top. They are drawn even before the console
    // window is shown.
    for (const auto& draw : g_overlays) draw();
  }
  CloseSignalsHeld held;
  PlaceCaret();
  wnoutrefresh(stdscr);
  doupdate();
  g_dirty = false;
  g_lastDrawMs = TickMs();
}

void MarkConsoleChanged() {
  ViewFollowCursor();
  g_dirty = true;
  if (++g_changesUnchecked < kChangesPerClockRead) return;
  g_changesUnchecked = 0;
  RedrawIfDue(TickMs());
}

void RedrawIfDue(int64_t nowMs) {
  // After a draw at 1000 ms, a call at 1020 does nothing and one at 1033 goes on.
  if (nowMs - g_lastDrawMs < kRedrawIntervalMs) return;
  // A counter that waits to be written is written now, for this redraw.
  ConsoleRunDeferredWrite();
  // Tested only after the deferred write, so a change made by it is drawn too.
  if (g_dirty) RedrawAll();
}

OverlayScope::OverlayScope(std::function<void()> draw) { g_overlays.push_back(std::move(draw)); }

OverlayScope::~OverlayScope() {
  // Removes the newest overlay, whichever it is, so scopes must end in the reverse order of their
  // creation.
  g_overlays.pop_back();
  RedrawAll();
}

void SetCaret(int y, int x) {
  // A position off the screen hides the cursor.
  g_caretSet = y >= 0 && y < LINES && x >= 0 && x < COLS;
  g_caretY = y;
  g_caretX = x;
}

// A depth rather than a flag, so that an inner scope's end leaves the caret on for the outer one.
ConsoleCaretScope::ConsoleCaretScope() { ++g_consoleCaretDepth; }

ConsoleCaretScope::~ConsoleCaretScope() { --g_consoleCaretDepth; }

// Only notes the state; the window appears with the next redraw.
void ShowConsoleWindow(const std::string& title) {
  g_shown = true;
  g_title = WideFromWindows1252(title);
}

bool ConsoleWindowShown() { return g_shown; }

bool IsCloseBox(int y, int x) {
  // The box fills the last three columns: 77 to 79 on an 80-column screen.
  return g_shown && !ScreenTooSmall() && y == kTitleRow &&
         x >= COLS - static_cast<int>(kCloseBox.size()) && x < COLS;
}

bool ScreenTooSmall() { return COLS < kMinColumns || LINES < kMinRows; }
