// The menu resource "Tessaro": every item in menu order, with its command number, exact
// text and its check mark at start-up.
#pragma once

#include <span>

#include "platform/platform.h"

// The entries of the menu bar, left to right.
std::span<const MenuEntry> MenuBar();

// True when `command` is the number of an item of the menu.
bool IsMenuCommand(int command);
