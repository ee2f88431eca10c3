/*
 * Holds one check mark per menu command, filled from the menu table on first use and then changed
 * through CheckMenuItem. Commands outside the table are ignored when set and read as unchecked.
 */
#include "platform/tui/menu_marks.h"

#include <map>
#include <span>

#include "platform/given_menu.h"
#include "platform/platform.h"

namespace {

void CollectStartMarks(std::span<const MenuEntry> entries, std::map<int, bool>& marks) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Command) marks[entry.command] = entry.checkedAtStart;
    // Submenus share the one map, so a command number listed twice has a single mark.
    if (entry.kind == MenuEntry::Popup) CollectStartMarks(entry.children, marks);
  }
}

std::map<int, bool>& Marks() {
  static std::map<int, bool> marks = [] {
    std::map<int, bool> start;
    CollectStartMarks(GivenMenu(), start);
    return start;
  }();
  return marks;
}

}  // namespace

void CheckMenuItem(MenuHandle, int command, int flags) {
  auto item = Marks().find(command);
  if (item != Marks().end()) item->second = (flags & MF_CHECKED) != 0;
}

bool MenuItemChecked(int command) {
  auto item = Marks().find(command);
  return item != Marks().end() && item->second;
}
