// The console's window and its output side: creation, redraw after writes, the bell.
#include "platform/platform.h"
#include "platform/tui/curses_wide.h"
#include "platform/tui/screen.h"
#include "platform/tui/terminal.h"
#include "platform/windows1252.h"

void ConsoleInit(const std::string& title) {
  EnsureTerminal();
  ShowConsoleWindow(title);
  ConsoleClear();
  RedrawAll();
  SetTerminalTitle(Windows1252ToUtf8(title));
}

void ConsoleChanged() {
  if (TerminalActive()) MarkConsoleChanged();
}

void ConsoleBell() {
  EnsureTerminal();
  beep();
}
