/*
 * Ends the program: the message goes to standard error, with a newline added if it lacks one, then
 * the exit line closes the transcript.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/replay/transcript.h"

void ProgramExit(int status, const std::string& message) {
  if (!message.empty()) {
    std::fputs(message.c_str(), stderr);
    if (message.back() != '\n') std::fputc('\n', stderr);
  }
  TranscriptLine("exit " + std::to_string(status));
  std::fflush(stderr);
  std::exit(status);
}
