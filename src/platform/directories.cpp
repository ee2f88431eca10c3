#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/platform.h"

std::string GetCurrentDir() {
  std::string path(256, '\0');
  while (!getcwd(path.data(), path.size())) {
    // The working directory may have been removed under us: "." still names it.
    if (errno != ERANGE) return ".";
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

// Start-up asks first, before any command can move the working directory.
const std::string& StartUpDir() {
  static const std::string startUpDir = GetCurrentDir();
  return startUpDir;
}

// A failure leaves the working directory as it was, which is all the callers need.
void SetCurrentDir(const std::string& path) { [[maybe_unused]] int failed = chdir(path.c_str()); }

// A name that begins with a dot is an ordinary file on Linux: an existence check that missed
// it would let an existing file be overwritten unasked.
bool FileExists(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int64_t FreeDiskSpace() {
  struct statvfs status;
  if (statvfs(".", &status) != 0) return 0;
  constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t blocks = status.f_bavail;
  uint64_t blockSize = status.f_frsize;
  if (blockSize != 0 && blocks > kMax / blockSize) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(blocks * blockSize);
}

std::string UserConfigDir() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only as an absolute path; a relative one is ignored.
  if (config && config[0] == '/') return std::string(config) + "/tessaro";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : "";
  }
  return std::string(home) + "/.config/tessaro";
}
