/*
 * Works out one curses attribute per screen role at start, so that drawing code only looks it up.
 * The style table holds both a colour and a monochrome form of each role, and the terminal's
 * abilities decide which one is used. Before InitTheme has run, each lookup gives plain text.
 */
#include "platform/tui/theme.h"

#include <array>

namespace {

// The extras are added to the colour pair; the monochrome attributes stand alone and have to set
// the role apart without any colour.
struct Style {
  short foreground;  // -1: the terminal's own colour
  short background;
  attr_t colorExtras;
  attr_t monochrome;
};

// In the order of Role.
constexpr Style kStyles[] = {
    {-1, -1, A_NORMAL, A_NORMAL},                                      // Console
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_REVERSE | A_BOLD},             // Title
    {COLOR_WHITE, COLOR_RED, A_BOLD, A_BOLD},                          // CloseBox
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},                   // MenuBar
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},                   // Menu
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_BOLD},                         // MenuSelected
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},                   // ScrollBar
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},                   // Box
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_BOLD},                         // BoxCaption
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},                   // Button
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_BOLD},                         // ButtonFocused
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_NORMAL},                     // Field
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_REVERSE | A_BOLD},             // FieldSelected
    {COLOR_WHITE, COLOR_RED, A_BOLD, A_BOLD},                          // IconStop
    {COLOR_BLACK, COLOR_YELLOW, A_BOLD, A_BOLD},                       // IconExclamation
    {COLOR_BLUE, COLOR_WHITE, A_BOLD, A_REVERSE | A_BOLD},             // HelpHeading
    {COLOR_GREEN, COLOR_WHITE, A_UNDERLINE, A_REVERSE | A_UNDERLINE},  // HelpLink
    {COLOR_WHITE, COLOR_GREEN, A_BOLD, A_BOLD | A_UNDERLINE},          // HelpLinkSelected
    {COLOR_WHITE, COLOR_RED, A_BOLD, A_REVERSE | A_BOLD},              // Notice
    {COLOR_WHITE, COLOR_BLACK, A_DIM, A_DIM},                          // Shadow
};

// The role's number is used directly as an index, so the table needs exactly one row per Role, in
// the same order; a row out of place would restyle the roles after it.
constexpr size_t kRoleCount = std::size(kStyles);
std::array<attr_t, kRoleCount> g_attrs{};

}  // namespace

void InitTheme() {
  bool colors = has_colors() && start_color() == OK;
  // Default colours can be asked for only after start_color has succeeded, which the short circuit
  // ensures.
  bool defaults = colors && use_default_colors() == OK;
  for (size_t i = 0; i < kRoleCount; ++i) {
    const Style& style = kStyles[i];
    if (!colors) {
      g_attrs[i] = style.monochrome;
      continue;
    }
    short foreground = style.foreground;
    short background = style.background;
    // A terminal that refuses default colours does not take -1 in a pair, so the console falls
    // back to white on black.
    if (!defaults && foreground < 0) foreground = COLOR_WHITE;
    if (!defaults && background < 0) background = COLOR_BLACK;
    // Pair 0 belongs to curses, so pairs are numbered from 1: Title, at index 1, gets pair 2.
    init_pair(static_cast<short>(i + 1), foreground, background);
    g_attrs[i] = COLOR_PAIR(i + 1) | style.colorExtras;
  }
}

attr_t Attr(Role role) { return g_attrs[static_cast<size_t>(role)]; }
