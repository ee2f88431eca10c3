#include "platform/platform.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/screen_block.h"
#include "platform/replay/script_error.h"

namespace {

constexpr WindowHandle kConsoleWindow = 1;

}  // namespace

// Closing comes from `close` actions; nothing else reaches the console's own handler with an
// effect, and a command number no menu item has does nothing.
int32_t ConsoleWindowProc(WindowHandle, uint16_t, uint16_t, int32_t) { return 0; }

void ConsoleMessageLoop(WindowProc handler) {
  for (;;) {
    Action* next = NextAction();
    if (!next) ProgramExit(0);
    switch (next->kind) {
      case ActionKind::Show:
        DropAction();
        WriteScreenBlock();
        break;
      case ActionKind::Menu: {
        auto command = static_cast<uint16_t>(next->count);
        DropAction();
        handler(kConsoleWindow, WM_COMMAND, command, 0);
        break;
      }
      default:
        RefuseAction(*next, std::string("no command waits for \"") + ActionWord(next->kind) + "\"");
    }
  }
}
