/*
 * Turns menu check marks and help requests into transcript lines; help commands other than
 * HELP_INDEX leave no line.
 */
#include "platform/platform.h"
#include "platform/replay/transcript.h"

void CheckMenuItem(MenuHandle, int command, int flags) {
  TranscriptLine("check " + std::to_string(command) + ((flags & MF_CHECKED) ? " on" : " off"));
}

void WinHelp(const std::string& helpFile, int command, int) {
  if (command == HELP_INDEX) TranscriptLine("help " + Quoted(helpFile) + " index");
}
