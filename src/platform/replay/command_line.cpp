/*
 * Turns the program's arguments into a ReplayCommandLine and holds the usage and help texts. A
 * lone argument is first tried as one of the information requests. Otherwise a single pass sorts
 * arguments into options, which each take the following argument as value, and positional ones,
 * which become the script and its inputs. A false result can leave the structure partly filled, so
 * its contents count only after true.
 */
#include "platform/replay/command_line.h"

#include <charconv>
#include <string_view>

const char kReplayUsage[] =
    "usage: tessaro-replay SCRIPT   (SCRIPT is a file, or - for standard input)\n"
    "       tessaro-replay [--jobs N] [--dir DIR] [--transcripts DIR] SCRIPT FILE...\n"
    "       tessaro-replay --commands | --help | --version\n";

const char kReplayHelp[] =
    "Runs Tessaro on the actions of SCRIPT, one a line (menu N or menu NAME, file PATH, input,\n"
    "cancel, yes, no, ok, line TEXT, keys TEXT, polls N, show, close), and writes the transcript\n"
    "of what the program shows to standard output. The working directory is the start-up\n"
    "directory.\n"
    "With FILE, `input` answers a file dialog with FILE.\n"
    "With several FILEs the script runs once per FILE, each in a process of its own started in\n"
    "FILE's folder; each transcript goes to FILE.transcript, and standard output gets one line\n"
    "per FILE and a count of the runs passed and failed.\n"
    "  --jobs N            runs N at a time (default: one per core)\n"
    "  --dir DIR           every run starts in DIR (of a batch: instead of its FILE's folder)\n"
    "  --transcripts DIR   writes the transcripts of a batch into DIR\n"
    "  --commands          lists every menu command with its number and name\n"
    "Exit status: that of the program (of a batch: 0 when every run ended with 0, else the\n"
    "highest status), or 64 when the script is at fault.\n";

namespace {

constexpr int kMostJobs = 4096;

// The whole text must be a number from 1 to kMostJobs: `4x` stops before the end, `0` and `4097`
// are out of range, and a number too large for int gives an error.
bool ParseJobs(std::string_view text, int& jobs) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  return error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= kMostJobs;
}

}  // namespace

bool ParseReplayCommandLine(int argc, char** argv, ReplayCommandLine& commandLine) {
  if (argc == 2) {
    std::string_view only = argv[1];
    if (only == "--help") commandLine.request = ReplayCommandLine::Help;
    if (only == "--version") commandLine.request = ReplayCommandLine::Version;
    if (only == "--commands") commandLine.request = ReplayCommandLine::Commands;
    // Relies on `request` being Run on entry; if it still is, the one argument goes through the
    // loop below, normally as the script.
    if (commandLine.request != ReplayCommandLine::Run) return true;
  }
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Refused first, because the next test reads the first character.
    if (argument.empty()) return false;
    // A single `-` is the script from standard input, not an option.
    if (argument[0] != '-' || argument == "-") {
      positional.emplace_back(argument);
      continue;
    }
    if (i + 1 == argc) return false;
    // Taken whatever it looks like: in `--dir --jobs`, the folder is named `--jobs`. A repeated
    // option keeps its last value.
    std::string_view value = argv[++i];
    if (argument == "--jobs") {
      if (!ParseJobs(value, commandLine.jobs)) return false;
    } else if (argument == "--dir" && !value.empty()) {
      commandLine.dir = value;
    } else if (argument == "--transcripts" && !value.empty()) {
      commandLine.transcripts = value;
    } else {
      return false;
    }
  }
  if (positional.empty()) return false;
  commandLine.script = positional.front();
  // Options may stand between these: `s.txt --jobs 4 a b` gives script `s.txt` and inputs `a` and
  // `b`. With the script alone, the inputs are empty.
  commandLine.inputs.assign(positional.begin() + 1, positional.end());
  return true;
}
