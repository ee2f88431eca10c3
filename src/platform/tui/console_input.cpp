// Typed input on the console: lines, single keys and the keyboard poll of long operations.
#include <deque>

#include "platform/console_model.h"
#include "platform/platform.h"
#include "platform/tui/event_loop.h"
#include "platform/tui/keys.h"
#include "platform/tui/recorder.h"
#include "platform/tui/screen.h"
#include "platform/tui/tick.h"

namespace {

// A conversion polls once per record; the terminal is looked at no more often than this.
constexpr int64_t kPollIntervalMs = 4;

// Characters typed while a command ran, in Windows-1252, for the next read.
std::deque<unsigned char> g_typeahead;
int64_t g_lastPollMs = 0;

// Takes one event: window events are handled, a typed character is queued (or refused with a
// beep when Windows-1252 lacks it), everything else is ignored.
void TakeEvent(const InputEvent& event) {
  if (HandleWindowEvent(event) || event.kind != InputEvent::Char) return;
  if (std::optional<unsigned char> byte = TypedByte(event)) {
    g_typeahead.push_back(*byte);
  } else {
    beep();
  }
}

unsigned char NextTypedByte() {
  ConsoleCaretScope caret;
  while (g_typeahead.empty()) {
    RedrawAll();
    TakeEvent(NextEvent(-1));
  }
  unsigned char byte = g_typeahead.front();
  g_typeahead.pop_front();
  return byte;
}

}  // namespace

std::string ConsoleReadLine(int maxLength) {
  LineInput line;
  while (!LineInputKey(line, NextTypedByte())) {
  }
  RecordLine(line.text);
  if (maxLength < 0) maxLength = 0;
  return line.text.substr(0, static_cast<size_t>(maxLength));
}

int ConsoleReadKey() {
  int key = NextTypedByte();
  RecordKey(key);
  return key;
}

bool ConsoleKeyPressed() {
  int64_t now = TickMs();
  if (now - g_lastPollMs >= kPollIntervalMs) {
    g_lastPollMs = now;
    for (InputEvent event = NextEvent(0); event.kind != InputEvent::None; event = NextEvent(0)) {
      TakeEvent(event);
    }
  }
  RedrawIfDue(now);
  RecordPoll(!g_typeahead.empty());
  return !g_typeahead.empty();
}
