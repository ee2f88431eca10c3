// Where a run starts, and the input file it answers with.
#pragma once

#include <string>

#include "platform/replay/script.h"

// Makes `input` (if any) the answer of the `input` actions and enters `dir`, else the input's
// own folder, else stays. A folder that cannot be entered ends the run with status 64.
void StartRun(const std::string& input, const std::string& dir);

// An `input` action in a script run without an input file is a script error.
void CheckInputActions(const Script& script, bool haveInput);

// Writes "tessaro-replay: WHAT: REASON" (the reason of errno) to standard error and ends with
// status 64.
[[noreturn]] void InvocationError(const std::string& what);
