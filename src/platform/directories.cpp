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

// A failure leaves the working directory as it was, which is all the callers need.
void SetCurrentDir(const std::string& path) { [[maybe_unused]] int failed = chdir(path.c_str()); }

// Hidden files are those whose name begins with a dot, as every Linux listing treats them.
bool FileExists(const std::string& name) {
  size_t slash = name.find_last_of('/');
  std::string_view base = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  if (base.empty() || base.front() == '.') return false;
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
  if (config && *config == '/') return std::string(config) + "/tessaro";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/tessaro";
}
