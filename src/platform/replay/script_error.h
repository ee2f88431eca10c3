// The replay's own failure: the script is at fault.
#pragma once

#include <string_view>

constexpr int kScriptErrorStatus = 64;

// Writes "script line N: WHAT" to standard error and ends with status 64. The transcript so
// far stays as written; it gets no exit line, since the program did not end by itself.
[[noreturn]] void ScriptError(int line, std::string_view what);
