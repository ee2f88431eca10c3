// The whole screen: the title line, the menu bar, the console viewport and the modal layers
// above them (menus, boxes, dialogs, help), drawn again in one pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int kTitleRow = 0;
constexpr int kMenuBarRow = 1;

// Draws everything and updates the terminal; does nothing before the terminal is up.
void RedrawAll();
// Console output changed cells: drawn once the last draw is old enough, looked at every few
// changes; a wait or a key poll draws what is left.
void MarkConsoleChanged();
// Draws what changed if the last draw, by the clock reading `nowMs`, is old enough.
void RedrawIfDue(int64_t nowMs);

// A modal layer on top of the screen for the life of the scope; the screen is drawn again
// without it when it goes.
class OverlayScope {
 public:
  explicit OverlayScope(std::function<void()> draw);
  ~OverlayScope();
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;
};

// From a layer's drawing: the terminal cursor goes here (else it is hidden).
void SetCaret(int y, int x);

// While the console waits for typed input its cursor is shown.
class ConsoleCaretScope {
 public:
  ConsoleCaretScope();
  ~ConsoleCaretScope();
  ConsoleCaretScope(const ConsoleCaretScope&) = delete;
  ConsoleCaretScope& operator=(const ConsoleCaretScope&) = delete;
};

// The window appears with its title line, menu bar and console.
void ShowConsoleWindow(const std::string& title);
bool ConsoleWindowShown();
bool IsCloseBox(int y, int x);
bool ScreenTooSmall();
