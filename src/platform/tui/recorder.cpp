/*
 * Turns user actions into lines of a replay script and writes each one at once through a shared
 * descriptor. StartRecordingFromCommandLine opens it; while it is -1 the Record functions write
 * nothing. Polls without a key are only counted, and come out as a `polls` line when a key is
 * waiting.
 */
#include "platform/tui/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/given_menu.h"
#include "platform/menu_names.h"
#include "platform/tui/script_line.h"

namespace {

// Fixed bytes, so that the signal handler has no string to build.
constexpr char kClose[] = "close\n";

int g_fd = -1;
bool g_firstFileAsInput = false;
int64_t g_pollsWithoutKey = 0;

void WriteLine(const std::string& line) {
  if (g_fd < 0) return;
  // Every script line starts the count again, so `polls` covers only the time since the last
  // recorded action.
  g_pollsWithoutKey = 0;
  // A lost recording must not stop the user's work.
  WriteOrDrop(g_fd, line + "\n");
}

// Control bytes of the folder would break the comment line.
std::string Header() {
  char when[32];
  std::time_t now = std::time(nullptr);
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  std::string folder = GetCurrentDir();
  for (char& c : folder) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return std::string("# recorded by tessaro on ") + when + " in " + folder;
}

}  // namespace

bool StartRecordingFromCommandLine(int argc, char** argv) {
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // The script name must be present and not empty, and a second --record is refused.
    if (argument == "--record" && i + 1 < argc && !path && argv[i + 1][0] != '\0') {
      path = argv[++i];
    } else if (argument == "--input" && !g_firstFileAsInput) {
      g_firstFileAsInput = true;
    } else {
      return false;
    }
  }
  if (g_firstFileAsInput && !path) return false;
  if (!path) return true;
  // An existing script is emptied, and programs started from here do not inherit the descriptor.
  g_fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (g_fd < 0) {
    std::fprintf(stderr, "tessaro: cannot write %s: %s\n", path, std::strerror(errno));
    std::exit(64);
  }
  WriteLine(Header());
  return true;
}

void RecordMenu(int command) {
  if (g_fd < 0) return;
  WriteLine("# " + std::to_string(command));
  std::optional<std::string> name = NameOfMenuCommand(GivenMenu(), command);
  WriteLine("menu " + (name ? ScriptText(*name) : std::to_string(command)));
}

void RecordFileChoice(const std::string& folder, const ChosenFile* chosen) {
  // A cancelled dialog does not use up the `input` setting.
  if (!chosen) return WriteLine("cancel");
  if (g_firstFileAsInput) {
    g_firstFileAsInput = false;
    return WriteLine("input");
  }
  std::string path = chosen->path;
  // The closing slash limits the match to whole folder names: from /data, /data/a.dbf becomes
  // a.dbf, but /database/a.dbf stays as it is.
  std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  if (path.starts_with(prefix) && path.size() > prefix.size()) path.erase(0, prefix.size());
  WriteLine("file " + ScriptPath(path));
}

void RecordAnswer(int answer) { WriteLine(answer == IDNO ? "no" : "yes"); }

void RecordLine(std::string_view typed) {
  WriteLine(typed.empty() ? std::string("line") : "line " + ScriptText(typed));
}

void RecordKey(int key) { WriteLine("keys " + ScriptKey(static_cast<unsigned char>(key))); }

void RecordPoll(bool keyWaiting) {
  if (g_fd < 0) return;
  if (!keyWaiting) {
    ++g_pollsWithoutKey;
    return;
  }
  // A `polls` line counts at most what a 32-bit number holds; more take several lines.
  for (int64_t left = g_pollsWithoutKey; left > 0;) {
    int64_t count = std::min<int64_t>(left, std::numeric_limits<int32_t>::max());
    WriteLine("polls " + std::to_string(count));
    left -= count;
  }
}

void RecordClose() { WriteLine("close"); }

void RecordCloseFromSignal() {
  if (g_fd >= 0) {
    // sizeof counts the terminating zero, which must not reach the script.
    [[maybe_unused]] ssize_t ignored = write(g_fd, kClose, sizeof kClose - 1);
  }
}
