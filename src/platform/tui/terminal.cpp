/*
 * Starts curses once and gives the terminal back by one of two routes. The ordinary route lets
 * curses undo its own modes; the signal route writes a byte string prepared at start and puts the
 * saved termios back, because curses must not be called from a handler. Both routes test and clear
 * the same active flag, so whichever comes first does the work and the other does nothing.
 */
#include "platform/tui/terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/tui/curses_wide.h"
#include "platform/tui/shutdown.h"
#include "platform/tui/theme.h"

namespace {

constexpr std::string_view kMouseOff = "\033[?1000l\033[?1002l\033[?1006l";
constexpr std::string_view kTitleSave = "\033[22;0t";
constexpr std::string_view kTitleRestore = "\033[23;0t";
constexpr int kEscapeDelayMs = 25;

SCREEN* g_screen = nullptr;
volatile sig_atomic_t g_active = 0;
termios g_savedTermios{};
bool g_haveTermios = false;

// What the signal path writes, made ready while it is still safe to build it.
char g_restoreBytes[512];
size_t g_restoreLength = 0;

void WriteRaw(std::string_view bytes) { WriteOrDrop(STDOUT_FILENO, bytes); }

bool UsesTitleEscapes() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "linux") != 0 && std::strcmp(term, "dumb") != 0;
}

// A sequence that does not fit is dropped whole, so the buffer never ends in half an escape
// sequence.
void AppendRestore(std::string_view bytes) {
  if (g_restoreLength + bytes.size() > sizeof g_restoreBytes) return;
  std::memcpy(g_restoreBytes + g_restoreLength, bytes.data(), bytes.size());
  g_restoreLength += bytes.size();
}

void AppendCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr has two failure values: null for a capability the terminal lacks and -1 for a name
  // that is not a string capability.
  if (value != nullptr && value != reinterpret_cast<const char*>(-1)) AppendRestore(value);
}

void BuildRestoreBytes() {
  g_restoreLength = 0;
  AppendRestore(kMouseOff);
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmkx");
  AppendCapability("rmcup");
  if (UsesTitleEscapes()) AppendRestore(kTitleRestore);
}

// Cells are shown as Unicode characters in UTF-8, whatever the locale says.
void UseUtf8() {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Ctrl+S and Ctrl+Q must not freeze the screen.
void DisableFlowControl() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  // Makes the changed modes the ones curses regards as its own, so that it does not bring flow
  // control back when it resets the program modes.
  def_prog_mode();
}

}  // namespace

void EnsureTerminal() {
  // The screen pointer stays set after a restore, so the terminal is started at most once in a
  // process.
  if (g_screen != nullptr) return;
  InstallSignalHandlers();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("tessaro: standard input and output must be a terminal\n", stderr);
    std::exit(1);
  }
  // The locale has to be settled before newterm, since curses takes its character encoding from
  // it.
  UseUtf8();
  // Read before curses changes the modes; afterwards the original settings could no longer be had.
  g_haveTermios = tcgetattr(STDIN_FILENO, &g_savedTermios) == 0;
  g_screen = newterm(nullptr, stdout, stdin);
  if (g_screen == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "tessaro: cannot use the terminal type \"%s\"\n", term ? term : "");
    std::exit(1);
  }
  set_term(g_screen);
  cbreak();
  noecho();
  // Without this Enter would arrive as a line feed instead of code 13.
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  DisableFlowControl();
  mousemask(ALL_MOUSE_EVENTS, nullptr);
  // A zero interval turns off click detection, so presses and releases are reported without delay.
  mouseinterval(0);
  InitTheme();
  // Needs the terminal description that newterm has loaded.
  BuildRestoreBytes();
  if (UsesTitleEscapes()) WriteRaw(kTitleSave);
  // Set last: a handler that runs earlier finds the flag clear and leaves the half-built restore
  // bytes alone.
  g_active = 1;
}

bool TerminalActive() { return g_active != 0; }

void RestoreTerminal() {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  // With all signals blocked, no handler can cut in between clearing the flag and the end of the
  // restore.
  sigprocmask(SIG_BLOCK, &all, &previous);
  if (g_active) {
    g_active = 0;
    endwin();
    WriteRaw(kMouseOff);
    if (UsesTitleEscapes()) WriteRaw(kTitleRestore);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void RestoreTerminalFromSignal() {
  if (!g_active) return;
  // Cleared before writing, so a second signal during the restore does not repeat it.
  g_active = 0;
  WriteRaw(std::string_view(g_restoreBytes, g_restoreLength));
  if (g_haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
}

void SetTerminalTitle(const std::string& utf8Title) {
  if (!TerminalActive() || !UsesTitleEscapes()) return;
  WriteRaw("\033]0;");
  WriteRaw(utf8Title);
  WriteRaw("\007");
}
