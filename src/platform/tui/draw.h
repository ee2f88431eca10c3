// Drawing primitives on the terminal, clipped to the screen.
#pragma once

#include <string_view>

#include "platform/tui/curses_wide.h"

void PutText(int y, int x, std::wstring_view text, attr_t attr, int maxWidth = 1 << 30);
void FillRow(int y, int x, int width, attr_t attr);
// A frame of box-drawing lines, its inside blank.
void DrawFrame(int y, int x, int height, int width, attr_t attr);
// Darkens the cells right of and below a box, as if it stood above the screen.
void DrawShadow(int y, int x, int height, int width);
// A box above the screen: its frame and shadow, and its caption centred in the top row.
void DrawBox(int y, int x, int height, int width, std::wstring_view caption);
// A horizontal line inside a frame: ├───┤.
void DrawFrameSeparator(int y, int x, int width, attr_t attr);

// Menu texts mark their access letter with &; "&&" is a plain &.
void PutLabel(int y, int x, std::string_view label, attr_t attr, attr_t letterAttr);
int LabelWidth(std::string_view label);
// The access letter in lower case, or 0.
wchar_t AccessLetter(std::string_view label);
