/*
 * Finds a data file by trying a fixed list of folders in order; the first one holding it as an
 * ordinary file wins.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"

std::string InstalledDataDir() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / TESSARO_DATA_FROM_BIN).lexically_normal().string();
}

std::vector<std::string> DataFolders(const std::string& startDir) {
  return {startDir, UserConfigDir(), InstalledDataDir()};
}

std::string FindDataFile(const std::string& startDir, const std::string& name) {
  for (const std::string& folder : DataFolders(startDir)) {
    // A folder that could not be determined is empty; without this skip, "" + "/" + name would
    // look in the root directory.
    if (folder.empty()) continue;
    std::string path = folder + "/" + name;
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return path;
  }
  return {};
}
