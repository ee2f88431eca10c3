// The names of menu commands: the path of the item texts from the menu bar down, each text
// without its '&', runs of blanks as one and no blanks at its ends, '/' between the levels
// ("File/Convert/datfile"). Texts are Windows-1252 bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct MenuCommandName {
  int command;
  std::string name;
};

// Every command of the menu, in menu order.
std::vector<MenuCommandName> MenuCommandNames(std::span<const MenuEntry> bar);

// The name of `command`, or nothing when no item has that number.
std::optional<std::string> NameOfMenuCommand(std::span<const MenuEntry> bar, int command);

// The command whose name is `name`, compared without regard to ASCII case and runs of blanks.
std::optional<int> FindMenuCommand(std::span<const MenuEntry> bar, std::string_view name);
