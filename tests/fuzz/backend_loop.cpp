// The message loop, the status line and the fatal path of the fuzz backend.
#include "fuzz_answers.h"
#include "fuzz_session.h"
#include "platform/platform.h"

namespace {

StatusLine (*statusLine)() = nullptr;

}  // namespace

void SetStatusLineSource(StatusLine (*source)()) { statusLine = source; }

int32_t ConsoleWindowProc(WindowHandle, uint16_t, uint16_t, int32_t) { return 0; }

void ConsoleMessageLoop(WindowProc handler) {
  const std::vector<int>& commands = AnswerTarget().commands;
  for (;;) {
    // The terminal composes the status line as it draws; here once between commands.
    if (statusLine) statusLine();
    auto command = static_cast<uint16_t>(commands[TakeAnswer() % commands.size()]);
    handler(1, WM_COMMAND, command, 0);
  }
}

void ProgramExit(int status, const std::string& message) { throw SessionEnd{status, message}; }
