/*
 * Sets up where a run starts and which file it reads, and refuses a script whose input actions
 * would have no file.
 */
#include "platform/replay/run_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/replay/input_file.h"
#include "platform/replay/script_error.h"

namespace fs = std::filesystem;

void InvocationError(const std::string& what) {
  // errno has to be the failing call's own, so nothing that may change it can stand between the
  // two.
  std::fprintf(stderr, "tessaro-replay: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(kScriptErrorStatus);
}

void StartReplayRun(const std::string& input, const std::string& dir, RunFolder folder) {
  std::string start = dir;
  if (!input.empty()) {
    // Made absolute before the chdir below; afterwards a relative input would resolve against the
    // new folder.
    fs::path path = fs::absolute(input).lexically_normal();
    SetInputFile(path.string());
    if (start.empty() && folder == RunFolder::InputFolder) start = path.parent_path().string();
  }
  if (!start.empty() && chdir(start.c_str()) != 0) InvocationError("cannot enter " + start);
}

void CheckInputActions(const Script& script, bool haveInput) {
  if (haveInput) return;
  for (const Action& action : script.actions) {
    if (action.kind == ActionKind::Input) {
      ScriptError(action.line, "input needs an input file on the command line");
    }
  }
}
