/*
 * Shows a modal box with word-wrapped text and one or two buttons, and returns the answer of the
 * chosen button. RunMessageBox puts the box on the screen as an overlay and feeds events to
 * OnEvent until that yields an answer. Layout is never stored: LayoutOf computes it for each
 * drawing and each click, so both follow a changed terminal size. MessageBox adds the conversion
 * from bytes and the recording of Yes/No answers, which callers of RunMessageBox do not get.
 */
#include "platform/tui/message_box.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/platform.h"
#include "platform/tui/draw.h"
#include "platform/tui/keys.h"
#include "platform/tui/recorder.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/tui/text.h"
#include "platform/tui/theme.h"

namespace {

constexpr int kMaxTextWidth = 60;
constexpr int kIconWidth = 5;  // " X " and two blanks

struct Button {
  std::wstring label;  // with the access letter after &
  int answer;
};

struct Box {
  std::wstring text;
  std::wstring caption;
  int style;
  std::vector<Button> buttons;
  size_t focus = 0;
};

struct Layout {
  std::vector<std::wstring> lines;
  int top, left, height, width;
  int textLeft;
  int buttonsRow;
  std::vector<int> buttonLeft;
};

// The style packs two choices: this hex digit selects the icon, the lowest one the buttons.
int IconOf(const Box& box) { return box.style & 0xF0; }
bool HasIcon(const Box& box) {
  return IconOf(box) == MB_ICONSTOP || IconOf(box) == MB_ICONEXCLAMATION;
}

// The text as it appears, without the access mark. Its length sets the button spacing and the
// clickable width, so it must match what DrawButton paints.
std::wstring ButtonText(const Button& button) {
  std::wstring plain;
  for (wchar_t c : button.label) {
    if (c != L'&') plain += c;
  }
  return L"[ " + plain + L" ]";
}

Layout LayoutOf(const Box& box) {
  Layout layout;
  int icon = HasIcon(box) ? kIconWidth : 0;
  // At 80 columns with an icon, 80 - 8 - 5 leaves 67, so the limit of 60 applies; a very narrow
  // terminal still gets 8.
  int textWidth = std::max(8, std::min(kMaxTextWidth, COLS - 8 - icon));
  layout.lines = WordWrap(box.text, textWidth);
  int widest = 0;
  for (const std::wstring& line : layout.lines) {
    widest = std::max(widest, static_cast<int>(line.size()));
  }
  int buttonsWidth = 0;
  for (const Button& button : box.buttons) {
    // The 2 is the gap after each button, counted for the last one too.
    buttonsWidth += static_cast<int>(ButtonText(button).size()) + 2;
  }
  int inner = std::max({icon + widest, buttonsWidth, static_cast<int>(box.caption.size()) + 2});
  layout.width = std::min(COLS, inner + 6);
  // Besides the text there are five rows: two borders, a blank above and below the text, and the
  // buttons.
  layout.height = std::min(LINES, static_cast<int>(layout.lines.size()) + 5);
  layout.top = std::max(0, (LINES - layout.height) / 2);
  layout.left = std::max(0, (COLS - layout.width) / 2);
  layout.textLeft = layout.left + 3 + icon;
  layout.buttonsRow = layout.top + layout.height - 2;
  // Adds back the gap counted after the last button. Yes and No measure 9 + 8 = 17 but fill 15
  // columns; in a box 31 wide they start 8 columns in, leaving 8 on the right.
  int x = layout.left + (layout.width - buttonsWidth + 2) / 2;
  for (const Button& button : box.buttons) {
    layout.buttonLeft.push_back(x);
    x += static_cast<int>(ButtonText(button).size()) + 2;
  }
  return layout;
}

void DrawButton(int y, int x, const Button& button, bool focused) {
  attr_t attr = Attr(focused ? Role::ButtonFocused : Role::Button);
  PutText(y, x, L"[ ", attr);
  x += 2;
  for (size_t i = 0; i < button.label.size(); ++i) {
    // An & with a character after it is skipped and that character underlined, so x advances only
    // for what is drawn.
    bool letter = button.label[i] == L'&' && i + 1 < button.label.size();
    if (letter) ++i;
    PutText(y, x++, std::wstring_view(&button.label[i], 1), letter ? attr | A_UNDERLINE : attr);
  }
  PutText(y, x, L" ]", attr);
}

void Draw(const Box& box) {
  Layout layout = LayoutOf(box);
  attr_t attr = Attr(Role::Box);
  DrawBox(layout.top, layout.left, layout.height, layout.width, box.caption);
  int textRow = layout.top + 2;
  if (IconOf(box) == MB_ICONSTOP) PutText(textRow, layout.left + 3, L" X ", Attr(Role::IconStop));
  if (IconOf(box) == MB_ICONEXCLAMATION) {
    PutText(textRow, layout.left + 3, L" ! ", Attr(Role::IconExclamation));
  }
  // If the box was cut to the screen height, the surplus text lines are dropped rather than drawn
  // over the buttons.
  for (size_t i = 0; i < layout.lines.size() && textRow + static_cast<int>(i) < layout.buttonsRow;
       ++i) {
    PutText(textRow + static_cast<int>(i),
            layout.textLeft,
            layout.lines[i],
            attr,
            layout.left + layout.width - 3 - layout.textLeft);
  }
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    DrawButton(layout.buttonsRow, layout.buttonLeft[i], box.buttons[i], i == box.focus);
  }
}

// Expects a lower case letter. Labels carry theirs in upper case, so they are lowered for the
// comparison.
std::optional<int> AnswerForLetter(const Box& box, wchar_t letter) {
  for (const Button& button : box.buttons) {
    size_t mark = button.label.find(L'&');
    if (mark != std::wstring::npos && mark + 1 < button.label.size() &&
        static_cast<wchar_t>(std::towlower(button.label[mark + 1])) == letter) {
      return button.answer;
    }
  }
  return std::nullopt;
}

// Returns an answer when the event settles the box, and nothing when it only moves the focus or
// has no effect.
std::optional<int> OnEvent(Box& box, const InputEvent& event) {
  size_t count = box.buttons.size();
  if (IsChar(event, kEnter) || IsChar(event, L' ')) return box.buttons[box.focus].answer;
  // Esc takes the safe answer: OK, or No.
  if (IsChar(event, kEscape)) return box.buttons.back().answer;
  if (IsKey(event, KEY_LEFT) || IsKey(event, KEY_UP) || IsKey(event, KEY_BTAB)) {
    // Adding count first keeps the unsigned value from going below zero: with two buttons, focus 0
    // gives (0 + 2 - 1) % 2 = 1.
    box.focus = (box.focus + count - 1) % count;
  } else if (IsKey(event, KEY_RIGHT) || IsKey(event, KEY_DOWN) || IsChar(event, kTab)) {
    box.focus = (box.focus + 1) % count;
  } else if (event.kind == InputEvent::Char || event.kind == InputEvent::Alt) {
    if (auto answer = AnswerForLetter(box, static_cast<wchar_t>(std::towlower(event.ch)))) {
      return answer;
    }
  } else if (IsPress(event)) {
    Layout layout = LayoutOf(box);
    for (size_t i = 0; i < count; ++i) {
      int width = static_cast<int>(ButtonText(box.buttons[i]).size());
      if (event.y == layout.buttonsRow && event.x >= layout.buttonLeft[i] &&
          event.x < layout.buttonLeft[i] + width) {
        return box.buttons[i].answer;
      }
    }
    bool inside = event.y >= layout.top && event.y < layout.top + layout.height &&
                  event.x >= layout.left && event.x < layout.left + layout.width;
    // A click inside the box that misses the buttons is ignored silently.
    if (!inside) beep();
  }
  return std::nullopt;
}

}  // namespace

int RunMessageBox(const std::wstring& text, const std::wstring& caption, int style) {
  // The box can be the first thing shown, and its layout needs the screen size.
  EnsureTerminal();
  Box box{text, caption, style, {}};
  if ((style & 0x0F) == MB_YESNO) {
    // Order matters: the first button has the focus at the start, and the last one gives the
    // answer for Esc.
    box.buttons = {{L"&Yes", IDYES}, {L"&No", IDNO}};
  } else {
    box.buttons = {{L"&OK", IDOK}};
  }
  // The overlay refers to `box`, which is declared earlier and so outlives it.
  OverlayScope overlay([&box] { Draw(box); });
  for (;;) {
    RedrawAll();
    if (std::optional<int> answer = OnEvent(box, NextEvent(-1))) return *answer;
  }
}

int MessageBox(const std::string& text, const std::string& caption, int style) {
  // CR LF, LF and CR break the line; other bytes show as their characters.
  std::wstring wide;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping this CR leaves the break to the LF that follows, so "a\r\nb" breaks once and
    // "a\r\rb" twice.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') {
      wide += L'\n';
    } else {
      wide += DisplayChar(static_cast<unsigned char>(text[i]));
    }
  }
  int answer = RunMessageBox(wide, WideFromWindows1252(caption), style);
  // A box with only OK has a single possible answer, so nothing is recorded for it.
  if ((style & 0x0F) == MB_YESNO) RecordAnswer(answer);
  return answer;
}

void MessageBeep(int) {
  EnsureTerminal();
  beep();
}
