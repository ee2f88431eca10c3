#include "convert/output_guard.h"

#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "session/app_state.h"

namespace {

bool DataFileIdentity(struct stat& identity) {
  return app.dataFileOpen == 1 && fstat(app.dataFileHandle.fd, &identity) == 0;
}

bool SameFile(const std::string& name, const struct stat& identity) {
  struct stat other;
  return stat(name.c_str(), &other) == 0 && other.st_dev == identity.st_dev &&
         other.st_ino == identity.st_ino;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && strncasecmp(text.data(), start.data(), start.size()) == 0;
}

// A number from 1 to `files` written without leading zeros.
bool IsFileNumber(std::string_view digits, int64_t files) {
  if (digits.empty() || digits.size() > 18 || digits[0] == '0') return false;
  int64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= files;
}

}  // namespace

bool IsSameFile(int fd, const std::string& name) {
  struct stat identity;
  return fstat(fd, &identity) == 0 && SameFile(name, identity);
}

bool IsOpenDataFile(const std::string& name) {
  struct stat identity;
  return DataFileIdentity(identity) && SameFile(name, identity);
}

// A split can make millions of names; the folder is read once instead. An entry named like a
// split file in any case (folders may ignore case) is checked under the name that would be
// created.
bool SplitFilesHitDataFile(const std::string& stem, int64_t files) {
  struct stat identity;
  if (!DataFileIdentity(identity)) return false;
  std::filesystem::path stemPath(stem);
  std::filesystem::path folder = stemPath.has_parent_path() ? stemPath.parent_path() : ".";
  std::string stemName = stemPath.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string entryName = entries->path().filename().string();
    std::string_view name = entryName;
    if (!StartsWithNoCase(name, stemName) || name.size() < stemName.size() + 4) continue;
    if (strncasecmp(name.data() + name.size() - 4, ".dat", 4) != 0) continue;
    std::string_view number = name.substr(stemName.size(), name.size() - stemName.size() - 4);
    if (!IsFileNumber(number, files)) continue;
    if (SameFile(stem + std::string(number) + ".dat", identity)) return true;
  }
  return false;
}
