// Where a run starts, and the input file it answers with.
#pragma once

#include <string>

#include "platform/replay/script.h"

// A batch runs each input in its own folder; a single run starts where it was started, as
// without an input.
enum class RunFolder { Current, InputFolder };

// Makes `input` (if any) the answer of the `input` actions and enters `dir`, else (for
// RunFolder::InputFolder) the input's own folder, else stays. A folder that cannot be entered
// ends the run with status 64.
void StartReplayRun(const std::string& input, const std::string& dir, RunFolder folder);

// An `input` action in a script run without an input file is a script error.
void CheckInputActions(const Script& script, bool haveInput);

// Writes "tessaro-replay: WHAT: REASON" (the reason of errno) to standard error and ends with
// status 64.
[[noreturn]] void InvocationError(const std::string& what);
