#include "platform/platform.h"

namespace {

std::span<const MenuEntry> g_menu;

}  // namespace

void SetMenu(std::span<const MenuEntry> bar) { g_menu = bar; }
