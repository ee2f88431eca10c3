// What the user does at the terminal, read as one event at a time.
#pragma once

#include <optional>

#include "platform/tui/curses_wide.h"

constexpr wchar_t kEnter = 13;
constexpr wchar_t kBackspace = 8;
constexpr wchar_t kTab = 9;
constexpr wchar_t kEscape = 27;

struct InputEvent {
  enum Kind { None, Char, Alt, Key, Mouse };
  enum MouseAction { Press, WheelUp, WheelDown };
  Kind kind = None;
  wchar_t ch = 0;  // Char: the character (kEnter, kBackspace, kTab, kEscape); Alt: lower case
  int key = 0;     // Key: a curses KEY_ code
  MouseAction mouse = Press;
  bool shift = false;
  int y = 0;  // Mouse
  int x = 0;
};

// The next event, waiting up to timeoutMs (-1: for ever); kind None when none came. Resizes
// redraw, and closing (Alt+F4, the close box) ends the program, before anything is returned;
// while the terminal is too small to draw, other input is set aside.
InputEvent NextEvent(int timeoutMs);

bool IsKey(const InputEvent& event, int key);
bool IsChar(const InputEvent& event, wchar_t ch);
bool IsPress(const InputEvent& event);

// The Windows-1252 byte of a typed character; nothing when the set lacks it.
std::optional<unsigned char> TypedByte(const InputEvent& event);
