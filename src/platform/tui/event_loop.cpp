/*
 * Turns terminal events into window messages and sends them to one handler. ConsoleMessageLoop
 * redraws, waits for an event and offers it to HandleWindowEvent first; only scrolling keys that
 * are left over become WM_KEYDOWN. DeliverMessage calls the handler directly, so a command runs
 * inside the loop's own call, and events it waits for can come back through HandleWindowEvent.
 * g_commandRunning marks that state.
 */
#include "platform/tui/event_loop.h"

#include "platform/platform.h"
#include "platform/tui/menus.h"
#include "platform/tui/messages.h"
#include "platform/tui/recorder.h"
#include "platform/tui/screen.h"
#include "platform/tui/viewport.h"

namespace {

constexpr int kWheelRows = 3;

WindowProc g_handler = nullptr;
bool g_commandRunning = false;

void OfferMenu(const InputEvent& opener) {
  int command = RunMenu(opener);
  if (command == 0) return;
  // The menu can be opened while a command runs, but a second command is not started inside the
  // first.
  if (g_commandRunning) {
    beep();
    return;
  }
  // Stays set until the handler returns, since WM_COMMAND is carried out within DeliverMessage.
  g_commandRunning = true;
  RecordMenu(command);
  DeliverMessage(WM_COMMAND, static_cast<uint16_t>(command), 0);
  g_commandRunning = false;
}

bool HandleMouse(const InputEvent& event) {
  if (event.mouse != InputEvent::Press) {
    // The wheel scrolls sideways with Shift held or with the pointer on the row just below the
    // console area.
    bool vertical = !event.shift && event.y != ConsoleArea().top + ConsoleArea().height;
    uint16_t code = event.mouse == InputEvent::WheelUp ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < kWheelRows; ++i) {
      // One notch is sent as three single line steps, so the handler sees the same codes as for a
      // click on a scroll arrow.
      DeliverMessage(vertical ? WM_VSCROLL : WM_HSCROLL, code, 0);
    }
    return true;
  }
  if (std::optional<ScrollRequest> request = ScrollBarAt(event.y, event.x)) {
    DeliverMessage(
        request->vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<uint16_t>(request->code), 0);
    return true;
  }
  return false;
}

// The keys that scroll the view when no command waits for them.
uint16_t VirtualKey(int key) {
  switch (key) {
    case KEY_UP:
      return VK_UP;
    case KEY_DOWN:
      return VK_DOWN;
    case KEY_LEFT:
    case KEY_SLEFT:
      // The shifted arrows map to the same key; ConsoleMessageLoop passes Shift on separately in
      // lParam.
      return VK_LEFT;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return VK_RIGHT;
    case KEY_PPAGE:
      return VK_PRIOR;
    case KEY_NPAGE:
      return VK_NEXT;
    case KEY_HOME:
      return VK_HOME;
    case KEY_END:
      return VK_END;
    default:
      // Zero marks a key that does not scroll, and the loop then sends no message.
      return 0;
  }
}

void ScrollByKey(uint16_t key, bool shift) {
  switch (key) {
    case VK_UP:
      ViewScroll(true, SB_LINEUP);
      break;
    case VK_DOWN:
      ViewScroll(true, SB_LINEDOWN);
      break;
    case VK_PRIOR:
      ViewScroll(true, SB_PAGEUP);
      break;
    case VK_NEXT:
      ViewScroll(true, SB_PAGEDOWN);
      break;
    case VK_LEFT:
      // Shift turns a sideways line step into a page step; the vertical keys ignore it.
      ViewScroll(false, shift ? SB_PAGEUP : SB_LINEUP);
      break;
    case VK_RIGHT:
      ViewScroll(false, shift ? SB_PAGEDOWN : SB_LINEDOWN);
      break;
    case VK_HOME:
      ViewScroll(false, SB_TOP);
      break;
    case VK_END:
      ViewToContentEnd();
      break;
    default:
      break;
  }
}

}  // namespace

int32_t DeliverMessage(uint16_t message, uint16_t wParam, int32_t lParam) {
  // Before ConsoleMessageLoop has set a handler, messages go to ConsoleWindowProc. A handler set
  // there takes its place, so ConsoleWindowProc then sees only what is passed on to it.
  WindowProc handler = g_handler != nullptr ? g_handler : ConsoleWindowProc;
  return handler(kConsoleWindow, message, wParam, lParam);
}

bool HandleWindowEvent(const InputEvent& event) {
  // Menu openers are tested first and work even when the console window is not shown; mouse events
  // need the window.
  if (OpensMenu(event)) {
    OfferMenu(event);
    return true;
  }
  return event.kind == InputEvent::Mouse && ConsoleWindowShown() && HandleMouse(event);
}

int32_t ConsoleWindowProc(WindowHandle, uint16_t message, uint16_t wParam, int32_t lParam) {
  switch (message) {
    case WM_CLOSE:
      RecordClose();
      ConsoleDone();
    case WM_SIZE:
      RedrawAll();
      break;
    case WM_KEYDOWN:
      ScrollByKey(wParam, lParam == kShiftHeld);
      break;
    case WM_VSCROLL:
      ViewScroll(true, wParam);
      break;
    case WM_HSCROLL:
      ViewScroll(false, wParam);
      break;
    default:
      break;
  }
  return 0;
}

void ConsoleMessageLoop(WindowProc handler) {
  g_handler = handler;
  for (;;) {
    RedrawAll();
    InputEvent event = NextEvent(-1);
    if (HandleWindowEvent(event)) continue;
    // Typed characters that open no menu are dropped here, as no command is waiting to read them.
    if (event.kind != InputEvent::Key) continue;
    if (uint16_t key = VirtualKey(event.key)) {
      bool shift = event.key == KEY_SLEFT || event.key == KEY_SRIGHT;
      DeliverMessage(WM_KEYDOWN, key, shift ? kShiftHeld : 0);
    }
  }
}
