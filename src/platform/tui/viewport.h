// The console viewport: the part of the 2000 x 30 buffer the terminal shows, below the menu
// bar, with a scroll bar on the right and one at the bottom.
#pragma once

#include <optional>

struct ScreenRect {
  int top;
  int left;
  int height;
  int width;
};

ScreenRect ConsoleArea();

// The view follows the console cursor again (after output).
void ViewFollowCursor();
// Scrolling by the user: the view stays where it is put until the next output.
void ViewScroll(bool vertical, int code);  // SB_ codes of messages.h
// Shows the last column that holds a character.
void ViewToContentEnd();

void DrawViewport();
// The screen position of the console cursor when it is in view.
bool ConsoleCaretOnScreen(int& y, int& x);

struct ScrollRequest {
  bool vertical;
  int code;  // SB_ code
};
// What a click at y, x on a scroll bar asks for.
std::optional<ScrollRequest> ScrollBarAt(int y, int x);
