/*
 * Builds the path names of menu commands and looks them up in both directions. Collect walks the
 * menu tree depth first into a flat list, which each lookup builds anew and searches from the
 * front, so of two equal entries the earlier in menu order wins. FindMenuCommand puts both the
 * wanted name and the menu's names through ComparedName, so that they meet in the same form.
 */
#include "platform/menu_names.h"

#include <utility>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One level of a name as written: without '&', runs of blanks as one, trimmed.
std::string LevelName(std::string_view text) {
  std::string name;
  bool blankPending = false;
  for (char c : text) {
    if (c == '&') continue;
    if (IsBlank(c)) {
      // A blank is only noted here and written before the next character, which drops blanks at
      // both ends: "  &Save   as " becomes "Save as".
      blankPending = !name.empty();
      continue;
    }
    if (blankPending) name += ' ';
    blankPending = false;
    name += c;
  }
  return name;
}

void Collect(std::span<const MenuEntry> entries,
             const std::string& prefix,
             std::vector<MenuCommandName>& names) {
  for (const MenuEntry& entry : entries) {
    std::string path = prefix + LevelName(entry.text);
    if (entry.kind == MenuEntry::Command) names.push_back({entry.command, path});
    // A popup gets no name of its own; its text only becomes part of the prefix for its children.
    if (entry.kind == MenuEntry::Popup) Collect(entry.children, path + "/", names);
  }
}

// A name in the form it is compared in: every level as written, in lower case.
std::string ComparedName(std::string_view name) {
  std::string compared;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    // At the last level slash is npos, and the huge count that results is cut by substr to the end
    // of the name.
    compared += LevelName(name.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    compared += '/';
    start = slash + 1;
  }
  for (char& c : compared) {
    // Only A to Z change, whatever the locale; accented Windows-1252 letters must match exactly.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return compared;
}

}  // namespace

std::vector<MenuCommandName> MenuCommandNames(std::span<const MenuEntry> bar) {
  std::vector<MenuCommandName> names;
  Collect(bar, "", names);
  return names;
}

std::optional<std::string> NameOfMenuCommand(std::span<const MenuEntry> bar, int command) {
  for (MenuCommandName& entry : MenuCommandNames(bar)) {
    if (entry.command == command) return std::move(entry.name);
  }
  return std::nullopt;
}

std::optional<int> FindMenuCommand(std::span<const MenuEntry> bar, std::string_view name) {
  std::string wanted = ComparedName(name);
  for (const MenuCommandName& entry : MenuCommandNames(bar)) {
    if (ComparedName(entry.name) == wanted) return entry.command;
  }
  return std::nullopt;
}
