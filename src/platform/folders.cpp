/*
 * Folder helpers that take file-system failures as error codes instead of exceptions and fall back
 * to a plain result.
 */
#include <filesystem>

#include "platform/platform.h"

void MakeFolders(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
}

std::string AbsolutePath(const std::string& name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(name, error);
  return error ? name : path.lexically_normal().string();
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // A failing increment sets error and ends the loop, so the names gathered so far are still
  // returned, in no particular order.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    names.push_back(entries->path().filename().string());
  }
  return names;
}
