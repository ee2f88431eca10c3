// The check marks of the menu items, kept here and drawn in the menus.
#pragma once

bool MenuItemChecked(int command);
