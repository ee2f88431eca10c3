#include "platform/tui/shutdown.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/tui/recorder.h"
#include "platform/tui/terminal.h"

namespace {

constexpr int kCloseSignals[] = {SIGHUP, SIGTERM, SIGINT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

struct sigaction g_previous[NSIG];

void OnCloseSignal(int) {
  RecordCloseFromSignal();
  RestoreTerminalFromSignal();
  _exit(0);
}

// Restores the terminal, then hands the signal to whoever had it before (the default action
// or a sanitizer's report). A fault happens again on return; a sent signal, and Ctrl+\ from
// the terminal, is sent again.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
  RestoreTerminalFromSignal();
  sigaction(signal, &g_previous[signal], nullptr);
  if (signal == SIGQUIT || info == nullptr || info->si_code <= 0) raise(signal);
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction close {};
  close.sa_handler = OnCloseSignal;
  sigfillset(&close.sa_mask);
  for (int signal : kCloseSignals) sigaction(signal, &close, nullptr);

  struct sigaction fatal {};
  fatal.sa_sigaction = OnFatalSignal;
  fatal.sa_flags = SA_SIGINFO;
  sigfillset(&fatal.sa_mask);
  for (int signal : kFatalSignals) {
    sigaction(signal, &fatal, &g_previous[signal]);
    // An ignored signal stays ignored: the program must not put the terminal back and go on.
    if (g_previous[signal].sa_handler == SIG_IGN) sigaction(signal, &g_previous[signal], nullptr);
  }
}

CloseSignalsHeld::CloseSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kCloseSignals) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

CloseSignalsHeld::~CloseSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void ConsoleDone() {
  RestoreTerminal();
  std::exit(0);
}

void ProgramExit(int status, const std::string& message) {
  RestoreTerminal();
  if (!message.empty()) {
    std::fputs(message.c_str(), stderr);
    if (message.back() != '\n') std::fputc('\n', stderr);
  }
  std::exit(status);
}
