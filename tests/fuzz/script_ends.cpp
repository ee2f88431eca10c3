// The replay backend's ends for the script target: they return to the fuzzer.
#include <string>

#include "fuzz_session.h"
#include "platform/platform.h"
#include "platform/replay/script_error.h"

void ScriptError(int, std::string_view what) {
  throw SessionEnd{kScriptErrorStatus, std::string(what)};
}

void ProgramExit(int status, const std::string& message) { throw SessionEnd{status, message}; }
