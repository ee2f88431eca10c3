// The console buffer shared by both backends: what a transcript shows is what the terminal
// shows.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

struct ConsoleModel {
  std::array<std::array<unsigned char, kConsoleColumns>, kConsoleRows> cells;
  int column = 0;  // cursor, from 0
  int row = 0;
};

// Every use of the console goes through here: a deferred write runs first.
ConsoleModel& Console();

// A write that can wait until the console is next used, read or changed, so that a counter
// rewritten for every record costs nothing until somebody looks. One waits at a time:
// deferring another runs the one waiting first.
using DeferredWrite = void (*)(void* context);
void ConsoleDeferWrite(DeferredWrite write, void* context);
// Runs the waiting write now, if there is one.
void ConsoleRunDeferredWrite();

// The line being typed, edited by the line-input rules.
struct LineInput {
  std::string text;
};

constexpr int kMaxLineInput = 126;
constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;
constexpr int kKeyEscape = 27;

// Applies one key (echoing at the cursor); true when the key was Enter and the line is done.
bool LineInputKey(LineInput& line, int key);
