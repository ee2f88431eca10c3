/*
 * Edits a one-line text at its caret and paints the stretch of it around the caret. EditKey
 * changes the field; DrawLineEdit only reads it and works out the scroll position afresh on each
 * call. Both rely on the caret lying between 0 and the text length, which every branch here keeps.
 */
#include "platform/tui/line_edit.h"

#include <algorithm>

#include "platform/tui/draw.h"
#include "platform/tui/screen.h"
#include "platform/tui/theme.h"

void SetEditText(LineEdit& edit, std::wstring text) {
  edit.text = std::move(text);
  edit.caret = edit.text.size();
}

bool EditKey(LineEdit& edit, const InputEvent& event) {
  bool typed = event.kind == InputEvent::Char && event.ch >= L' ';
  bool erases = IsChar(event, kBackspace) || IsKey(event, KEY_DC);
  // Clearing also puts the caret at 0, so a character typed over a selection becomes the whole
  // text.
  if (edit.selected && (typed || erases)) SetEditText(edit, L"");
  if (typed) {
    edit.text.insert(edit.caret++, 1, event.ch);
  } else if (IsChar(event, kBackspace)) {
    if (!edit.selected && edit.caret > 0) edit.text.erase(--edit.caret, 1);
  } else if (IsKey(event, KEY_DC)) {
    if (!edit.selected && edit.caret < edit.text.size()) edit.text.erase(edit.caret, 1);
  } else if (IsKey(event, KEY_LEFT)) {
    if (edit.caret > 0) --edit.caret;
  } else if (IsKey(event, KEY_RIGHT)) {
    if (edit.caret < edit.text.size()) ++edit.caret;
  } else if (IsKey(event, KEY_HOME)) {
    edit.caret = 0;
  } else if (IsKey(event, KEY_END)) {
    edit.caret = edit.text.size();
  } else {
    return false;
  }
  // Any handled key drops the selection, even one that moves nothing, such as Left at position 0.
  edit.selected = false;
  return true;
}

void DrawLineEdit(const LineEdit& edit, int y, int x, int width, bool focused) {
  attr_t field = Attr(Role::Field);
  FillRow(y, x, width, field);
  // One column stays free for the caret after the last character.
  int room = std::max(1, width - 1);
  // With width 11, room is 10; a caret at 12 gives first = 3 and lands in column x + 9.
  size_t first = edit.caret >= static_cast<size_t>(room) ? edit.caret - room + 1 : 0;
  std::wstring shown = edit.text.substr(first, static_cast<size_t>(room));
  if (first > 0) shown[0] = L'…';
  bool marked = focused && edit.selected && !edit.text.empty();
  PutText(y, x, shown, marked ? Attr(Role::FieldSelected) : field, room);
  if (focused) SetCaret(y, x + static_cast<int>(edit.caret - first));
}
