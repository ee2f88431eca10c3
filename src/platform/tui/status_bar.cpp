/*
 * Paints the last screen row from whatever the registered source returns at each draw, with an
 * optional progress bar before the text.
 */
#include "platform/tui/status_bar.h"

#include <string>

#include "platform/platform.h"
#include "platform/tui/draw.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

constexpr int kBarCells = 20;

StatusLine (*g_source)() = nullptr;

std::wstring ProgressBar(int percent) {
  // Integer division rounds down: 47 percent fills 9 cells and leaves 11. The percentage must not
  // exceed 100, or the count of empty cells turns negative.
  int filled = kBarCells * percent / 100;
  return std::wstring(static_cast<size_t>(filled), L'█') +
         std::wstring(static_cast<size_t>(kBarCells - filled), L'░') + L' ';
}

}  // namespace

void SetStatusLineSource(StatusLine (*source)()) { g_source = source; }

void DrawStatusLine() {
  int row = LINES - kStatusRows;
  attr_t attr = Attr(Role::MenuBar);
  FillRow(row, 0, COLS, attr);
  if (g_source == nullptr) return;
  StatusLine line = g_source();
  std::wstring text = L" ";
  if (line.percent >= 0) text += ProgressBar(line.percent);
  text += WideFromWindows1252(line.text);
  PutText(row, 0, text, attr);
}
