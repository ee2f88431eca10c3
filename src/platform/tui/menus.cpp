/*
 * Runs the menus as a modal loop over one Session: the lit bar entry plus a stack of open levels,
 * the innermost last. RunMenu draws the session as an overlay, waits for an event and passes it to
 * OnKey or OnMouse, which push, pop or move levels. Choosing a command stores its number and sets
 * `done`; closing sets `done` alone, so the result stays 0. Screen positions are not kept up to
 * date by the key handlers: Place derives them before each drawing and each mouse hit test.
 */
#include "platform/tui/menus.h"

#include <algorithm>
#include <cwctype>
#include <span>
#include <vector>

#include "platform/given_menu.h"
#include "platform/tui/draw.h"
#include "platform/tui/menu_bar.h"
#include "platform/tui/menu_marks.h"
#include "platform/tui/screen.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

// One open drop-down or submenu, with its place on the screen.
struct Level {
  // A view into the menu table, so references to entries stay valid when the vector of levels
  // grows.
  std::span<const MenuEntry> entries;
  int selected = 0;
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
};

struct Session {
  int bar = 0;
  std::vector<Level> levels;  // empty: only the bar entry is lit
  bool dropped = false;       // walking along the bar opens each drop-down
  bool done = false;
  // Stays 0 unless a command is chosen, which is how RunMenu reports a menu closed without a
  // choice.
  int chosen = 0;
};

bool Selectable(const MenuEntry& entry) { return entry.kind != MenuEntry::Separator; }

// The next selectable entry from `from` in direction `step`, wrapping around.
int Step(std::span<const MenuEntry> entries, int from, int step) {
  int count = static_cast<int>(entries.size());
  for (int i = 1; i <= count; ++i) {
    // The second `+ count` is for negative remainders: from 0 going back in 5 entries, -1 % 5 is
    // -1, which becomes 4. The loop reaches `from` itself last, so a lone selectable entry finds
    // itself again.
    int index = ((from + step * i) % count + count) % count;
    if (Selectable(entries[index])) return index;
  }
  return from;
}

// Starting one before the first entry makes Step try index 0 first, so a leading separator is
// skipped.
Level LevelOf(std::span<const MenuEntry> entries) { return {entries, Step(entries, -1, 1)}; }

// "│ √ label  ► │": borders, mark, gaps and the submenu arrow around the widest label.
int LevelWidth(std::span<const MenuEntry> entries) {
  int widest = 0;
  for (const MenuEntry& entry : entries) widest = std::max(widest, LabelWidth(entry.text));
  // For a widest label of 10 the width is 19: label in columns 4 to 13, arrow in 16, right border
  // in 18, as DrawLevel places them.
  return widest + 9;
}

// Works from the outermost level inwards, because each submenu is placed from its parent's
// finished position. Needs a valid `session.bar` and the current terminal size.
void Place(Session& session) {
  std::vector<BarSlot> slots = BarLayout();
  for (size_t i = 0; i < session.levels.size(); ++i) {
    Level& level = session.levels[i];
    level.width = LevelWidth(level.entries);
    level.height = static_cast<int>(level.entries.size()) + 2;
    if (i == 0) {
      level.top = kMenuBarRow + 1;
      level.left = slots[session.bar].x;
    } else {
      const Level& parent = session.levels[i - 1];
      // The frame starts one row above the parent's selected item, so the submenu's first item is
      // level with it: parent at row 2 with item 3 selected puts that item and the first child
      // both in row 6.
      level.top = parent.top + parent.selected;
      level.left = parent.left + parent.width;
      // Without room on the right, the submenu opens on the parent's left side.
      if (level.left + level.width > COLS) level.left = parent.left - level.width;
    }
    // The outer max wins when a menu is larger than the screen, so its top left corner stays
    // visible and the far end is cut.
    level.left = std::max(0, std::min(level.left, COLS - level.width));
    level.top = std::max(0, std::min(level.top, LINES - level.height));
  }
}

void DrawLevel(const Level& level) {
  attr_t menu = Attr(Role::Menu);
  DrawFrame(level.top, level.left, level.height, level.width, menu);
  DrawShadow(level.top, level.left, level.height, level.width);
  for (size_t i = 0; i < level.entries.size(); ++i) {
    const MenuEntry& entry = level.entries[i];
    // Row 0 of the frame is the border, so item i is at top + 1 + i; OnMouse reverses this sum.
    int row = level.top + 1 + static_cast<int>(i);
    if (!Selectable(entry)) {
      DrawFrameSeparator(row, level.left, level.width, menu);
      continue;
    }
    attr_t attr = static_cast<int>(i) == level.selected ? Attr(Role::MenuSelected) : menu;
    FillRow(row, level.left + 1, level.width - 2, attr);
    if (entry.kind == MenuEntry::Command && MenuItemChecked(entry.command)) {
      PutText(row, level.left + 2, L"√", attr);
    }
    PutLabel(row, level.left + 4, entry.text, attr, attr | A_UNDERLINE);
    if (entry.kind == MenuEntry::Popup) PutText(row, level.left + level.width - 3, L"►", attr);
  }
}

// Levels are drawn outermost first, so a submenu covers its parent where they overlap.
void Draw(Session& session) {
  Place(session);
  DrawMenuBar(session.bar);
  for (const Level& level : session.levels) DrawLevel(level);
}

// A popup adds a level and the session goes on; a command ends it. The push may move the levels in
// memory, so a caller must not use a Level reference after this call.
void Choose(Session& session, const MenuEntry& entry) {
  if (entry.kind == MenuEntry::Popup) {
    session.levels.push_back(LevelOf(entry.children));
  } else if (entry.kind == MenuEntry::Command) {
    session.chosen = entry.command;
    session.done = true;
  }
}

// Lights bar entry `index`: a popup drops down; a command runs when `choose` says so.
void OpenBarEntry(Session& session, int index, bool choose) {
  session.bar = index;
  // Whatever was open belongs to the former bar entry. A command on the bar therefore leaves no
  // levels, and the keys go to OnBarKey.
  session.levels.clear();
  const MenuEntry& entry = GivenMenu()[index];
  if (entry.kind == MenuEntry::Popup) {
    session.levels.push_back(LevelOf(entry.children));
    session.dropped = true;
  } else if (choose) {
    Choose(session, entry);
  }
}

void MoveAlongBar(Session& session, int step) {
  int count = static_cast<int>(GivenMenu().size());
  int index = ((session.bar + step) % count + count) % count;
  // `dropped` outlasts a command entry passed on the way, so the next popup along the bar still
  // opens by itself.
  if (session.dropped) {
    OpenBarEntry(session, index, false);
  } else {
    session.bar = index;
  }
}

// An item without an access letter answers to its first letter.
wchar_t ItemLetter(const MenuEntry& entry) {
  wchar_t letter = AccessLetter(entry.text);
  if (letter != 0 || entry.text[0] == '\0') return letter;
  // The byte goes through unsigned char so that characters above 127 do not turn negative.
  return static_cast<wchar_t>(
      std::towlower(DisplayChar(static_cast<unsigned char>(entry.text[0]))));
}

// One item with the letter is chosen; several are stepped through.
void OnLetter(Session& session, Level& level, wchar_t letter) {
  std::vector<int> matches;
  for (size_t i = 0; i < level.entries.size(); ++i) {
    if (Selectable(level.entries[i]) && ItemLetter(level.entries[i]) == letter) {
      matches.push_back(static_cast<int>(i));
    }
  }
  if (matches.empty()) {
    beep();
  } else if (matches.size() == 1) {
    level.selected = matches[0];
    Choose(session, level.entries[matches[0]]);
  } else {
    // Matches are in ascending order, so upper_bound finds the first one below the selection. With
    // matches 1, 4 and 6, a selection of 4 moves to 6, and 6 wraps to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
    level.selected = next == matches.end() ? matches[0] : *next;
  }
}

// A letter no bar entry carries beeps.
void OpenBarEntryWithLetter(Session& session, wchar_t letter) {
  int index = BarEntryWithLetter(letter);
  if (index < 0) {
    beep();
  } else {
    OpenBarEntry(session, index, true);
  }
}

// Handles keys while no level is open. Left and Right only move the light unless `dropped` is set;
// Down and Enter open the lit entry, or run it if it is a command.
void OnBarKey(Session& session, const InputEvent& event) {
  if (IsKey(event, KEY_LEFT)) {
    MoveAlongBar(session, -1);
  } else if (IsKey(event, KEY_RIGHT)) {
    MoveAlongBar(session, 1);
  } else if (IsKey(event, KEY_DOWN) || IsChar(event, kEnter)) {
    session.dropped = true;
    OpenBarEntry(session, session.bar, true);
  } else if (IsChar(event, kEscape)) {
    session.done = true;
  } else if (event.kind == InputEvent::Char) {
    OpenBarEntryWithLetter(session, static_cast<wchar_t>(std::towlower(event.ch)));
  }
}

// Alt+letter and F10 work the same at every depth, so they are handled before the split between
// the bar and the innermost level. Other keys go to that level alone.
void OnKey(Session& session, const InputEvent& event) {
  if (event.kind == InputEvent::Alt) {
    OpenBarEntryWithLetter(session, event.ch);
    return;
  }
  if (IsKey(event, KEY_F(10))) {
    session.done = true;
    return;
  }
  if (session.levels.empty()) {
    OnBarKey(session, event);
    return;
  }
  Level& level = session.levels.back();
  const MenuEntry& current = level.entries[level.selected];
  if (IsKey(event, KEY_UP)) {
    level.selected = Step(level.entries, level.selected, -1);
  } else if (IsKey(event, KEY_DOWN)) {
    level.selected = Step(level.entries, level.selected, 1);
  } else if (IsKey(event, KEY_HOME)) {
    level.selected = Step(level.entries, -1, 1);
  } else if (IsKey(event, KEY_END)) {
    // Starting one past the end makes Step try the last entry first: with 6 entries, (6 - 1) % 6
    // is 5.
    level.selected = Step(level.entries, static_cast<int>(level.entries.size()), -1);
  } else if (IsChar(event, kEnter) || IsChar(event, L' ')) {
    Choose(session, current);
  } else if (IsKey(event, KEY_RIGHT)) {
    if (current.kind == MenuEntry::Popup) {
      Choose(session, current);
    } else {
      // On an item without a submenu, Right leaves the drop-down for the next bar entry, even from
      // inside a nested submenu.
      MoveAlongBar(session, 1);
    }
  } else if (IsKey(event, KEY_LEFT)) {
    if (session.levels.size() > 1) {
      session.levels.pop_back();
    } else {
      MoveAlongBar(session, -1);
    }
  } else if (IsChar(event, kEscape)) {
    session.levels.pop_back();
    // Back on the bar after Esc, Left and Right should not drop menus again until one is opened.
    if (session.levels.empty()) session.dropped = false;
  } else if (event.kind == InputEvent::Char) {
    OnLetter(session, level, static_cast<wchar_t>(std::towlower(event.ch)));
  }
}

void OnMouse(Session& session, const InputEvent& event) {
  if (!IsPress(event)) return;
  // The hit tests below need positions that fit the present selection and terminal size.
  Place(session);
  if (event.y == kMenuBarRow) {
    int index = BarEntryAt(event.x);
    // A click on the entry whose menu is open closes it; if only the bar is lit, the same click
    // opens it.
    if (index < 0 || (index == session.bar && !session.levels.empty())) {
      session.done = true;
    } else {
      OpenBarEntry(session, index, true);
    }
    return;
  }
  // Innermost first, since a submenu is drawn over its parent and must get the click where they
  // overlap.
  for (size_t k = session.levels.size(); k-- > 0;) {
    const Level& level = session.levels[k];
    if (event.y < level.top || event.y >= level.top + level.height || event.x < level.left ||
        event.x >= level.left + level.width) {
      continue;
    }
    int item = event.y - level.top - 1;
    // Borders and separators swallow the click and the menu stays open.
    if (item < 0 || item >= static_cast<int>(level.entries.size()) ||
        !Selectable(level.entries[item])) {
      return;
    }
    // Levels deeper than the clicked one are closed before the choice, so a popup item opens its
    // submenu right after its own level.
    session.levels.resize(k + 1);
    session.levels[k].selected = item;
    Choose(session, session.levels[k].entries[item]);
    return;
  }
  session.done = true;
}

}  // namespace

bool OpensMenu(const InputEvent& event) {
  // Without the console window no menu bar is drawn, so there is nothing to open.
  if (!ConsoleWindowShown()) return false;
  if (event.kind == InputEvent::Alt) return BarEntryWithLetter(event.ch) >= 0;
  if (IsKey(event, KEY_F(10))) return true;
  return IsPress(event) && event.y == kMenuBarRow && BarEntryAt(event.x) >= 0;
}

// Expects an event that OpensMenu accepted: the bar lookups are used as indexes without a check
// for -1. F10 matches neither branch and starts with entry 0 lit and nothing dropped.
int RunMenu(const InputEvent& opener) {
  Session session;
  if (opener.kind == InputEvent::Alt) {
    OpenBarEntry(session, BarEntryWithLetter(opener.ch), true);
  } else if (IsPress(opener)) {
    OpenBarEntry(session, BarEntryAt(opener.x), true);
  }
  // A command sitting directly on the bar is finished here, without the menu ever being drawn.
  if (session.done) return session.chosen;
  OverlayScope overlay([&session] { Draw(session); });
  while (!session.done) {
    RedrawAll();
    InputEvent event = NextEvent(-1);
    if (event.kind == InputEvent::Mouse) {
      OnMouse(session, event);
    } else {
      OnKey(session, event);
    }
  }
  return session.chosen;
}
