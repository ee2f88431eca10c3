// The menu bar start-up hands over (SetMenu): what the terminal draws and marks, what a
// script's menu names and a recording resolve against. Both backends keep it alike.
#pragma once

#include <span>

#include "platform/platform.h"

// Empty until start-up's SetMenu.
std::span<const MenuEntry> GivenMenu();
