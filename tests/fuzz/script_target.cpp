// The replay script: parsed and, when it parses, run by the replay backend on the input's files.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/startup.h"
#include "fuzz_session.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/run_start.h"
#include "platform/replay/script.h"

namespace {

// A script may only choose files of its own folder: the session must not reach outside it.
bool StaysInFolder(const Script& script) {
  for (const Action& action : script.actions) {
    if (action.kind == ActionKind::File &&
        (action.text.front() == '/' || action.text.find("..") != std::string::npos)) {
      return false;
    }
  }
  return true;
}

void StartScript(const FuzzInput& input) {
  // Scripts may name menu commands by their items' texts.
  AttachMenu();
  Script script = ParseScript(input.answers);
  if (!StaysInFolder(script)) throw SessionEnd{0, ""};
  // The input file of `input` actions.
  StartReplayRun("data.dat", "", RunFolder::Current);
  LoadScript(std::move(script));
  RunTessaro();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The transcript is not looked at; only how the session ends and what it left.
  static bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
  (void)quiet;
  RunFuzzSession(FindFuzzTarget("script"), data, size, StartScript);
  return 0;
}
