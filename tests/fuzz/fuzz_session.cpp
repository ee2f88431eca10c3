#include "fuzz_session.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "session/app_state.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::set<int> OpenDescriptors() {
  std::set<int> open;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return open;
  int own = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
  }
  closedir(dir);
  open.erase(own);
  return open;
}

struct Workplace {
  fs::path home;  // the fuzzer's own working directory, where its corpus paths start
  fs::path folder;
  Files shippedTables;
  std::set<int> descriptors;  // open before any session: the fuzzer's own
};

Workplace& TheWorkplace() {
  static Workplace* place = [] {
    auto* made = new Workplace;
    std::string pattern = (fs::temp_directory_path() / "tessaro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    made->folder = pattern;
    made->home = fs::current_path();
    for (const auto& entry : fs::directory_iterator(fs::path(TESSARO_SOURCE_DIR) / "data")) {
      if (entry.path().extension() == ".con") {
        made->shippedTables[entry.path().filename().string()] = ReadAll(entry.path());
      }
    }
    // A print job goes nowhere; a file grows no larger than a small disk would hold.
    setenv("TESSARO_PRINTER", "/dev/null", 1);
    // Settings the program keeps across starts stay inside the session.
    setenv("XDG_CONFIG_HOME", (made->folder / ".config").c_str(), 1);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{kMaxFileBytes, kMaxFileBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    made->descriptors = OpenDescriptors();
    std::atexit([] { fs::remove_all(TheWorkplace().folder); });
    return made;
  }();
  return *place;
}

Files WriteFiles(const Workplace& place, const FuzzTarget& target, const FuzzInput& input) {
  for (const auto& entry : fs::directory_iterator(place.folder)) fs::remove_all(entry.path());
  Files written = place.shippedTables;
  for (size_t i = 0; i < input.files.size() && i < target.files.size(); ++i) {
    written[target.files[i]] = input.files[i];
  }
  for (const auto& [name, bytes] : written) WriteAll(place.folder / name, bytes);
  return written;
}

// What a session leaves behind that the next one must not see.
void ForgetSession(const Workplace& place) {
  for (int fd : OpenDescriptors()) {
    if (!place.descriptors.count(fd)) close(fd);
  }
  app = AppState{};
  LastIoError();
}

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "tessaro-fuzz finding: %s\n", what.c_str());
  std::abort();
}

// A run-time error names its file last, from the session's folder; one that names an ordinary file
// is a fault, unless the file met the size limit, which stands for a full disk.
void CheckRunTimeError(const Workplace& place, const std::string& message) {
  if (message.find("File too large") != std::string::npos) return;
  for (size_t colon = message.find(": "); colon != std::string::npos;
       colon = message.find(": ", colon + 1)) {
    std::error_code error;
    if (fs::is_regular_file(place.folder / message.substr(colon + 2), error)) Finding(message);
  }
}

void CheckInputs(const Workplace& place, const Files& inputs) {
  for (const auto& [name, bytes] : inputs) {
    std::error_code error;
    if (!fs::is_regular_file(place.folder / name, error)) Finding("input " + name + " is gone");
    if (ReadAll(place.folder / name) != bytes) Finding("input " + name + " changed");
  }
}

}  // namespace

void RunFuzzSession(const FuzzTarget& target,
                    const uint8_t* data,
                    size_t size,
                    void (*start)(const FuzzInput& input)) {
  Workplace& place = TheWorkplace();
  FuzzInput input = SplitFuzzInput({reinterpret_cast<const char*>(data), size});
  Files inputs = WriteFiles(place, target, input);
  if (chdir(place.folder.c_str()) != 0) std::abort();
  SessionEnd end;
  try {
    start(input);
  } catch (SessionEnd& thrown) {
    end = std::move(thrown);
  }
  ForgetSession(place);
  if (chdir(place.home.c_str()) != 0) std::abort();
  switch (end.status) {
    case 0:
    case 1:
    case 64:
      break;
    case 2:
      CheckRunTimeError(place, end.message);
      break;
    default:
      Finding("the program ended with status " + std::to_string(end.status));
  }
  CheckInputs(place, inputs);
}
