// tessaro-replay SCRIPT [FILE...]: Tessaro driven by a script, writing a transcript.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/startup.h"
#include "platform/given_menu.h"
#include "platform/menu_names.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/batch.h"
#include "platform/replay/command_line.h"
#include "platform/replay/run_start.h"
#include "platform/replay/script.h"
#include "platform/replay/script_error.h"
#include "platform/version.h"
#include "platform/windows1252.h"

namespace {

// The menu is attached first, because GivenMenu() stays empty until start-up has set it; the names
// are converted since the output is UTF-8.
void ListMenuCommands() {
  AttachMenu();
  for (const MenuCommandName& entry : MenuCommandNames(GivenMenu())) {
    std::printf("%d %s\n", entry.command, Windows1252ToUtf8(entry.name).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ReplayCommandLine commandLine;
  if (!ParseReplayCommandLine(argc, argv, commandLine)) {
    std::fputs(kReplayUsage, stderr);
    return kScriptErrorStatus;
  }
  switch (commandLine.request) {
    case ReplayCommandLine::Help:
      std::fputs(kReplayUsage, stdout);
      std::fputs(kReplayHelp, stdout);
      return 0;
    case ReplayCommandLine::Version:
      std::printf("tessaro-replay %s\n", kVersion);
      return 0;
    case ReplayCommandLine::Commands:
      ListMenuCommands();
      return 0;
    case ReplayCommandLine::Run:
      break;
  }
  std::string text;
  if (!ReadScriptSource(commandLine.script, text)) {
    // errno still holds the reason here, because ReadScriptSource restores it after closing the
    // file.
    std::fprintf(stderr,
                 "tessaro-replay: cannot read %s: %s\n",
                 commandLine.script.c_str(),
                 std::strerror(errno));
    return kScriptErrorStatus;
  }
  // ParseScript resolves menu names through GivenMenu(), so the menu has to be attached before it;
  // otherwise a named menu action would be refused.
  AttachMenu();
  Script script = ParseScript(text);
  CheckInputActions(script, !commandLine.inputs.empty());
  // Two or more inputs make a batch; with one or none the script is run directly below.
  if (commandLine.inputs.size() > 1) return RunBatch(commandLine, script, RunTessaro);
  // This may change the working directory, so it comes after the script was read: a relative
  // script path would no longer resolve.
  StartReplayRun(commandLine.inputs.empty() ? std::string() : commandLine.inputs[0],
                 commandLine.dir,
                 RunFolder::Current);
  LoadScript(std::move(script));
  RunTessaro();
}
