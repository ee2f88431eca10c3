// The ways out: E&xit, closing the window, the signals and the fatal paths.
#pragma once

#include <csignal>

// SIGHUP, SIGTERM and SIGINT end the program at once with status 0 and write nothing; the
// fatal signals restore the terminal before they take their usual course.
void InstallSignalHandlers();

// While it lives, the closing signals wait: what is written to the terminal meanwhile is never
// cut off in the middle of an escape sequence by the restore.
class CloseSignalsHeld {
 public:
  CloseSignalsHeld();
  ~CloseSignalsHeld();
  CloseSignalsHeld(const CloseSignalsHeld&) = delete;
  CloseSignalsHeld& operator=(const CloseSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};
