/*
 * Keeps a view of the menu bar, not a copy, so the entries must outlive it.
 */
#include "platform/given_menu.h"

namespace {

std::span<const MenuEntry> g_menu;

}  // namespace

void SetMenu(std::span<const MenuEntry> bar) { g_menu = bar; }

std::span<const MenuEntry> GivenMenu() { return g_menu; }
