// The replay has no window: the console is the buffer, shown by `show` actions.
#include "platform/platform.h"

void ConsoleInit(const std::string&) { ConsoleClear(); }

void ConsoleDone() { ProgramExit(0); }

void ConsoleChanged() {}

void ConsoleBell() {}
