// The menu that start-up handed to the replay: the script's menu names resolve against it.
#pragma once

#include <span>

#include "platform/platform.h"

// Empty until start-up's SetMenu.
std::span<const MenuEntry> GivenMenu();
