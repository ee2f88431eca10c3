// tessaro-replay SCRIPT: Tessaro driven by a script, writing a transcript.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "app/version.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/script.h"
#include "platform/replay/script_error.h"

namespace {

constexpr char kUsage[] =
    "usage: tessaro-replay SCRIPT   (SCRIPT is a file, or - for standard input)\n";

constexpr char kHelp[] =
    "Runs Tessaro on the actions of SCRIPT, one a line (menu N, file PATH, cancel, yes, no,\n"
    "ok, line TEXT, keys TEXT, polls N, show, close), and writes the transcript of what the\n"
    "program shows to standard output. The working directory is the start-up directory.\n"
    "Exit status: that of the program, or 64 when the script is at fault.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help") {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argument == "--version") {
    std::printf("tessaro-replay %s\n", kVersion);
    return 0;
  }
  if (argc != 2 || argument.empty() || (argument[0] == '-' && argument != "-")) {
    std::fputs(kUsage, stderr);
    return kScriptErrorStatus;
  }
  std::string text;
  if (!ReadScriptSource(argv[1], text)) {
    std::fprintf(stderr, "tessaro-replay: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return kScriptErrorStatus;
  }
  LoadScript(ParseScript(text));
  RunTessaro();
}
