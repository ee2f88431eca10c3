// The menus: opened from the bar with Alt+letter, F10 or the mouse, walked with the arrow
// keys and access letters, closed with Esc.
#pragma once

#include "platform/tui/keys.h"

// True when the event opens the menu: Alt with a bar letter, F10, a click on the bar.
bool OpensMenu(const InputEvent& event);
// Runs the menu opened by `opener` until an item is chosen or the menu is closed; returns
// the chosen command number, or 0.
int RunMenu(const InputEvent& opener);
