// The menu bar: the entries of the menu table left to right on the second line.
#pragma once

#include <vector>

struct BarSlot {
  int x;
  int width;
};

std::vector<BarSlot> BarLayout();
// The bar entry at column x, or -1.
int BarEntryAt(int x);
// The bar entry with this access letter (lower case), or -1.
int BarEntryWithLetter(wchar_t letter);
// `selected` is highlighted; -1 for none.
void DrawMenuBar(int selected);
