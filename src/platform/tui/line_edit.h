// A one-line text field: a caret to type at, and a selection of the whole text that the next
// typed character replaces.
#pragma once

#include <string>

#include "platform/tui/keys.h"

struct LineEdit {
  std::wstring text;
  size_t caret = 0;
  bool selected = false;
};

// The caret goes to the end.
void SetEditText(LineEdit& edit, std::wstring text);
// Typing, Backspace, Delete and the caret keys; false for every other event.
bool EditKey(LineEdit& edit, const InputEvent& event);
// The field at row y from column x, scrolled so that the caret is in sight; a focused field
// gets the terminal cursor.
void DrawLineEdit(const LineEdit& edit, int y, int x, int width, bool focused);
