#include "convert/output_guard.h"

#include <string_view>

#include "session/app_state.h"
#include "session/open_files.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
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

// A split can make millions of names; the folder is read once instead. An entry named like a
// split file in any case (folders may ignore case) is checked under the name that would be
// created.
bool SplitFilesHitDataFile(const std::string& stem, int64_t files) {
  if (app.dataFileOpen != 1) return false;
  size_t slash = stem.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : stem.substr(0, slash);
  std::string_view stemName = std::string_view(stem).substr(slash + 1);
  for (const std::string& entryName : FolderEntryNames(folder)) {
    std::string_view name = entryName;
    if (name.size() < stemName.size() + 4) continue;
    if (!SameNoCase(name.substr(0, stemName.size()), stemName)) continue;
    if (!SameNoCase(name.substr(name.size() - 4), ".dat")) continue;
    std::string_view number = name.substr(stemName.size(), name.size() - stemName.size() - 4);
    if (!IsFileNumber(number, files)) continue;
    if (IsOpenDataFile(stem + std::string(number) + ".dat")) return true;
  }
  return false;
}
