// A batch: the script once per input file, each run in a process of its own.
#pragma once

#include "platform/replay/command_line.h"
#include "platform/replay/script.h"

// Starts the program; it never returns.
using StartProgram = void (*)();

// Runs `script` over the inputs of `commandLine`, so many at a time as it asks, each run
// starting the program with `start`; writes one line per run as it ends and the count of runs
// passed and failed. Gives 0 when every run ended with 0, else the highest status.
int RunBatch(const ReplayCommandLine& commandLine, const Script& script, StartProgram start);
