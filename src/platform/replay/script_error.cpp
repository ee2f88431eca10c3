/*
 * Reports a fault in the script on standard error and ends the process.
 */
#include "platform/replay/script_error.h"

#include <cstdio>
#include <cstdlib>

void ScriptError(int line, std::string_view what) {
  std::fflush(stdout);
  std::fprintf(stderr, "script line %d: %.*s\n", line, static_cast<int>(what.size()), what.data());
  std::exit(kScriptErrorStatus);
}
