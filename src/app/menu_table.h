// The menu resource "Tessaro": every item in menu order, with its command number, exact
// text and its check mark at start-up.
#pragma once

#include <span>

struct MenuEntry {
  enum Kind { Command, Popup, Separator };
  Kind kind;
  const char* text;  // with the & of its access letter
  int command = 0;
  bool checkedAtStart = false;
  std::span<const MenuEntry> children = {};
};

// The entries of the menu bar, left to right.
std::span<const MenuEntry> MenuBar();

// True when `command` is the number of an item of the menu.
bool IsMenuCommand(int command);
