/*
 * Lays out the menu bar, draws it and finds its entries by column or letter. Drawing and mouse
 * lookup both take their columns from BarLayout, so a click hits the entry seen there. Indexes
 * returned here are positions in GivenMenu.
 */
#include "platform/tui/menu_bar.h"

#include "platform/given_menu.h"
#include "platform/tui/draw.h"
#include "platform/tui/screen.h"
#include "platform/tui/theme.h"

std::vector<BarSlot> BarLayout() {
  std::vector<BarSlot> slots;
  int x = 1;
  for (const MenuEntry& entry : GivenMenu()) {
    // The label gets one blank on each side: labels 4 and 6 wide give slots at 1 (width 6) and 7
    // (width 8).
    int width = LabelWidth(entry.text) + 2;
    slots.push_back({x, width});
    x += width;
  }
  return slots;
}

int BarEntryAt(int x) {
  std::vector<BarSlot> slots = BarLayout();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (x >= slots[i].x && x < slots[i].x + slots[i].width) return static_cast<int>(i);
  }
  return -1;
}

int BarEntryWithLetter(wchar_t letter) {
  auto entries = GivenMenu();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (AccessLetter(entries[i].text) == letter) return static_cast<int>(i);
  }
  return -1;
}

void DrawMenuBar(int selected) {
  FillRow(kMenuBarRow, 0, COLS, Attr(Role::MenuBar));
  std::vector<BarSlot> slots = BarLayout();
  auto entries = GivenMenu();
  for (size_t i = 0; i < entries.size(); ++i) {
    attr_t attr = Attr(static_cast<int>(i) == selected ? Role::MenuSelected : Role::MenuBar);
    FillRow(kMenuBarRow, slots[i].x, slots[i].width, attr);
    PutLabel(kMenuBarRow, slots[i].x + 1, entries[i].text, attr, attr | A_UNDERLINE);
  }
}
