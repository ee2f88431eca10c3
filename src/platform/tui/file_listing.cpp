/*
 * Reads one folder into sorted lists of subfolders and files, and does the wildcard matching that
 * picks the files. Patterns apply to files only, so subfolders stay reachable under any filter.
 */
#include "platform/tui/file_listing.h"

#include <fnmatch.h>
#include <strings.h>

#include <algorithm>
#include <system_error>

#include "platform/trim_blanks.h"

namespace {

bool MatchesPattern(const std::string& name, std::string_view pattern) {
  // To fnmatch, "*.*" demands a dot and would miss a name such as README.
  if (pattern == "*.*" || pattern == "*") return true;
  return fnmatch(std::string(pattern).c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int order = strcasecmp(a.c_str(), b.c_str());
    // Names that differ only in case are ordered by their bytes, so the order is the same each
    // time.
    return order != 0 ? order < 0 : a < b;
  });
}

}  // namespace

FolderListing ListFolder(const std::filesystem::path& folder, std::string_view patterns) {
  FolderListing listing;
  std::error_code error;
  // An error ends the loop without throwing; the entries read so far are kept.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      listing.folders.push_back(name);
    } else if (it->is_regular_file(kindError) && MatchesPatterns(name, patterns)) {
      listing.files.push_back(name);
    }
  }
  SortNames(listing.folders);
  SortNames(listing.files);
  // Added after sorting so that it stays first; the root gets none.
  if (folder.has_relative_path()) listing.folders.insert(listing.folders.begin(), "..");
  return listing;
}

bool MatchesPatterns(const std::string& name, std::string_view patterns) {
  while (!patterns.empty()) {
    size_t end = patterns.find(';');
    std::string_view pattern = TrimBlanks(patterns.substr(0, end));
    if (!pattern.empty() && MatchesPattern(name, pattern)) return true;
    if (end == std::string_view::npos) break;
    patterns.remove_prefix(end + 1);
  }
  return false;
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}
