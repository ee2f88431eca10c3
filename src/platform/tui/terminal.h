// The terminal: started on first use, restored on every way out.
#pragma once

#include <string>

// Starts curses the first time; later calls do nothing.
void EnsureTerminal();
// True between the start and the restore.
bool TerminalActive();
// Gives the terminal back as it was found.
void RestoreTerminal();
// The same from a signal handler: only async-signal-safe calls.
void RestoreTerminalFromSignal();
// The terminal window's title (xterm escape), in UTF-8.
void SetTerminalTitle(const std::string& utf8Title);
