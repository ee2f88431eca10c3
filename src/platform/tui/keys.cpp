#include "platform/tui/keys.h"

#include <cwctype>
#include <string>
#include <string_view>

#include "platform/tui/messages.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/windows1252.h"

namespace {

// xterm numbers Alt+F4 as F52 (F1-F12 plain, then Shift, Ctrl, Ctrl+Shift, Alt).
constexpr int kAltF4 = KEY_F(52);

struct RawInput {
  int status;  // OK, KEY_CODE_YES or ERR
  wint_t code;
};

// UTF-8 is put together here, not by wget_wch: after a byte that is not UTF-8, curses goes on
// gathering the keys that follow into a character that never completes.
RawInput ReadRaw(int timeoutMs) {
  for (;;) {
    wtimeout(stdscr, timeoutMs);
    int first = wgetch(stdscr);
    if (first == ERR) return {ERR, 0};
    if (first >= KEY_MIN) return {KEY_CODE_YES, static_cast<wint_t>(first)};
    std::string bytes(1, static_cast<char>(first));
    size_t pos = 0;
    std::optional<char32_t> character;
    while (!(character = ReadUtf8(bytes, pos)) && bytes.size() < 4) {
      wtimeout(stdscr, 0);
      int next = wgetch(stdscr);
      if (next == ERR) break;
      if (next >= KEY_MIN || (next & 0xC0) != 0x80) {
        ungetch(next);
        break;
      }
      bytes += static_cast<char>(next);
    }
    // A byte that is not UTF-8 types nothing.
    if (character) return {OK, static_cast<wint_t>(*character)};
  }
}

InputEvent CharEvent(wchar_t ch) { return {.kind = InputEvent::Char, .ch = ch}; }

InputEvent KeyEvent(int key) { return {.kind = InputEvent::Key, .key = key}; }

InputEvent MouseEvent() {
  MEVENT mouse;
  if (getmouse(&mouse) != OK) return {};
  InputEvent event;
  event.kind = InputEvent::Mouse;
  event.y = mouse.y;
  event.x = mouse.x;
  event.shift = (mouse.bstate & BUTTON_SHIFT) != 0;
  if (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
    event.mouse = InputEvent::Press;
  } else if (mouse.bstate & BUTTON4_PRESSED) {
    event.mouse = InputEvent::WheelUp;
  } else if (mouse.bstate & BUTTON5_PRESSED) {
    event.mouse = InputEvent::WheelDown;
  } else {
    return {};
  }
  return event;
}

// xterm's Alt+F4, for terminal descriptions that lack it (screen has no kf52).
constexpr std::wstring_view kAltF4Sequence = L"1;3S";

// The rest of a control sequence, up to its final character.
std::wstring ReadSequence() {
  std::wstring sequence;
  for (RawInput raw = ReadRaw(0); raw.status == OK; raw = ReadRaw(0)) {
    sequence += static_cast<wchar_t>(raw.code);
    if (raw.code >= 0x40 && raw.code <= 0x7E) break;
  }
  return sequence;
}

InputEvent Decode(RawInput raw) {
  if (raw.status == KEY_CODE_YES) {
    int key = static_cast<int>(raw.code);
    if (key == KEY_MOUSE) return MouseEvent();
    if (key == KEY_ENTER) return CharEvent(kEnter);
    if (key == KEY_BACKSPACE) return CharEvent(kBackspace);
    return KeyEvent(key);
  }
  wchar_t ch = static_cast<wchar_t>(raw.code);
  if (ch == L'\r' || ch == L'\n') return CharEvent(kEnter);
  if (ch == 127) return CharEvent(kBackspace);
  if (ch != kEscape) return CharEvent(ch);
  // Alt+key comes as Esc and the key at once; Esc alone has nothing after it.
  RawInput next = ReadRaw(0);
  if (next.status == ERR) return CharEvent(kEscape);
  if (next.status == KEY_CODE_YES) {
    if (static_cast<int>(next.code) == KEY_F(4)) return KeyEvent(kAltF4);
    return Decode(next);
  }
  if (next.code == static_cast<wint_t>(kEscape)) {
    unget_wch(static_cast<wchar_t>(kEscape));
    return CharEvent(kEscape);
  }
  // A key sequence that the terminal description lacks: its characters are not typing.
  if (next.code == L'[') {
    if (ReadSequence() == kAltF4Sequence) return KeyEvent(kAltF4);
    return {};
  }
  if (next.code == L'O' && ReadRaw(0).status != ERR) return {};
  InputEvent event;
  event.kind = InputEvent::Alt;
  event.ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(next.code)));
  return event;
}

bool IsCloseRequest(const InputEvent& event) {
  return IsKey(event, kAltF4) || (IsPress(event) && IsCloseBox(event.y, event.x));
}

}  // namespace

InputEvent NextEvent(int timeoutMs) {
  EnsureTerminal();
  for (;;) {
    RawInput raw = ReadRaw(timeoutMs);
    if (raw.status == ERR) return {};
    if (raw.status == KEY_CODE_YES && raw.code == KEY_RESIZE) {
      DeliverMessage(WM_SIZE, 0, 0);
      continue;
    }
    InputEvent event = Decode(raw);
    if (IsCloseRequest(event)) DeliverMessage(WM_CLOSE, 0, 0);
    if (event.kind != InputEvent::None && !ScreenTooSmall()) return event;
  }
}

bool IsKey(const InputEvent& event, int key) {
  return event.kind == InputEvent::Key && event.key == key;
}

bool IsChar(const InputEvent& event, wchar_t ch) {
  return event.kind == InputEvent::Char && event.ch == ch;
}

bool IsPress(const InputEvent& event) {
  return event.kind == InputEvent::Mouse && event.mouse == InputEvent::Press;
}

std::optional<unsigned char> TypedByte(const InputEvent& event) {
  if (event.kind != InputEvent::Char) return std::nullopt;
  return UnicodeToWindows1252(static_cast<char32_t>(event.ch));
}
