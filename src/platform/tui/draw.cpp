/*
 * Draws text, frames, labels and boxes on stdscr, with PutText as the one place that writes
 * characters. The other functions build strings and hand them to it, so its clipping covers them
 * too. DrawShadow instead recolours cells already on the screen, so whatever lies beneath a box
 * has to be drawn first.
 */
#include "platform/tui/draw.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "platform/tui/text.h"
#include "platform/tui/theme.h"

void PutText(int y, int x, std::wstring_view text, attr_t attr, int maxWidth) {
  if (y < 0 || y >= LINES) return;
  attrset(static_cast<int>(attr));
  size_t i = 0;
  while (i < text.size()) {
    // One cell: a character and the combining marks after it; wide characters take two.
    wchar_t cell[CCHARW_MAX + 1] = {};
    int width = wcwidth(text[i]);
    // A control character (width -1) or a mark with no base before it (width 0) becomes kNoGlyph,
    // one cell wide.
    cell[0] = width < 1 ? kNoGlyph : text[i];
    width = std::max(width, 1);
    size_t marks = 0;
    for (++i; i < text.size() && wcwidth(text[i]) == 0; ++i) {
      // Marks beyond what a cell holds are dropped but still consumed, so none starts a cell of
      // its own.
      if (marks + 1 < CCHARW_MAX) cell[++marks] = text[i];
    }
    // A wide character that would be cut in half at the limit is left out whole, and the text ends
    // there.
    if (width > maxWidth || x + width > COLS) break;
    maxWidth -= width;
    // Cells left of the screen are not drawn but still use up width, so the rest stays in its
    // column.
    if (x >= 0) {
      cchar_t glyph;
      setcchar(&glyph, cell, attr & ~A_COLOR, static_cast<short>(PAIR_NUMBER(attr)), nullptr);
      mvadd_wch(y, x, &glyph);
    }
    x += width;
  }
}

void FillRow(int y, int x, int width, attr_t attr) {
  if (width > 0) PutText(y, x, std::wstring(static_cast<size_t>(width), L' '), attr);
}

void DrawFrame(int y, int x, int height, int width, attr_t attr) {
  if (height < 2 || width < 2) return;
  std::wstring line(static_cast<size_t>(width - 2), L'─');
  PutText(y, x, L"┌" + line + L"┐", attr);
  std::wstring middle = L"│" + std::wstring(static_cast<size_t>(width - 2), L' ') + L"│";
  for (int row = 1; row < height - 1; ++row) PutText(y + row, x, middle, attr);
  PutText(y + height - 1, x, L"└" + line + L"┘", attr);
}

void DrawShadow(int y, int x, int height, int width) {
  attr_t shadow = Attr(Role::Shadow);
  auto darken = [&](int row, int column, int count) {
    if (row < 0 || row >= LINES) return;
    count = std::min(count, COLS - column);
    if (count > 0)
      mvwchgat(stdscr, row, column, count, shadow & ~A_COLOR, PAIR_NUMBER(shadow), nullptr);
  };
  // For a box at y 2, x 5, 4 high and 10 wide this darkens columns 15 and 16 of rows 3 to 5, then
  // columns 7 to 16 of row 6.
  for (int row = y + 1; row < y + height; ++row) darken(row, x + width, 2);
  darken(y + height, x + 2, width);
}

void DrawBox(int y, int x, int height, int width, std::wstring_view caption) {
  DrawFrame(y, x, height, width, Attr(Role::Box));
  DrawShadow(y, x, height, width);
  attr_t captionAttr = Attr(Role::BoxCaption);
  FillRow(y, x, width, captionAttr);
  int captionWidth = static_cast<int>(caption.size());
  // A caption of 5 in a width of 20 starts 7 columns in; one that is too long starts at the left
  // edge and is cut at the box width.
  PutText(y, x + std::max(0, (width - captionWidth) / 2), caption, captionAttr, width);
}

void DrawFrameSeparator(int y, int x, int width, attr_t attr) {
  if (width < 2) return;
  PutText(y, x, L"├" + std::wstring(static_cast<size_t>(width - 2), L'─') + L"┤", attr);
}

void PutLabel(int y, int x, std::string_view label, attr_t attr, attr_t letterAttr) {
  for (size_t i = 0; i < label.size(); ++i) {
    bool letter = false;
    if (label[i] == '&' && i + 1 < label.size()) {
      ++i;
      // In "&&" the second & is drawn as plain text; a lone & at the very end is drawn too.
      letter = label[i] != '&';
    }
    wchar_t glyph = DisplayChar(static_cast<unsigned char>(label[i]));
    PutText(y, x++, std::wstring_view(&glyph, 1), letter ? letterAttr : attr);
  }
}

int LabelWidth(std::string_view label) {
  int width = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    // Has to skip the same & as PutLabel: "&Open" counts 4.
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    ++width;
  }
  return width;
}

wchar_t AccessLetter(std::string_view label) {
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] != '&') {
      return static_cast<wchar_t>(
          std::towlower(DisplayChar(static_cast<unsigned char>(label[i + 1]))));
    }
    // Steps over both characters of "&&", so "A&&B &C" gives c and not b.
    ++i;
  }
  return 0;
}
