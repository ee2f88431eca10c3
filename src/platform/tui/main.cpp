/*
 * Answers --help and --version at once, and otherwise sets up recording before handing control to
 * RunTessaro. A command line the recorder rejects ends with the usage text on stderr and a failure
 * status.
 */
#include <clocale>
#include <cstdio>
#include <string_view>

#include "app/startup.h"
#include "platform/tui/recorder.h"
#include "platform/version.h"

namespace {

constexpr int kUsageStatus = 64;

constexpr char kUsage[] = "usage: tessaro [--help | --version | --record SCRIPT [--input]]\n";

constexpr char kHelp[] =
    "Shows and converts record files in the terminal: dBASE tables and flat files of fixed or\n"
    "delimited records, in ANSI, OEM or EBCDIC. The working directory is the start-up\n"
    "directory; the .con tables are looked up there, then in $XDG_CONFIG_HOME/tessaro\n"
    "(~/.config/tessaro), then in the installed data folder. With --record, every action is\n"
    "written to SCRIPT as a tessaro-replay script (--input: the first file chosen as `input`).\n"
    "See tessaro(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Only a lone argument can be --help or --version; together with others they reach the
  // recorder's parser, which refuses them.
  std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help") {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argument == "--version") {
    std::printf("tessaro %s\n", kVersion);
    return 0;
  }
  if (!StartRecordingFromCommandLine(argc, argv)) {
    std::fputs(kUsage, stderr);
    return kUsageStatus;
  }
  // Curses takes its character encoding from the locale, so this must come before the terminal is
  // started.
  std::setlocale(LC_ALL, "");
  RunTessaro();
}
