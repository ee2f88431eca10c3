// The command line of tessaro-replay: options may stand before or after SCRIPT.
#pragma once

#include <string>
#include <vector>

struct ReplayCommandLine {
  enum Request { Run, Help, Version, Commands };
  Request request = Run;
  std::string script;               // a file, or "-" for standard input
  std::vector<std::string> inputs;  // the files the `input` action answers with, one a run
  int jobs = 0;                     // runs at a time; 0: one a core
  std::string dir;                  // --dir: where every run starts, else its input's folder
  std::string transcripts;          // --transcripts: the folder of a batch's transcripts
};

extern const char kReplayUsage[];
extern const char kReplayHelp[];

// False for a wrong invocation.
bool ParseReplayCommandLine(int argc, char** argv, ReplayCommandLine& commandLine);
