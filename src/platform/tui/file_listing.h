// What the file dialog lists: a folder's subfolders and the files that match a filter.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct FolderListing {
  std::vector<std::string> folders;  // ".." first when the folder has a parent
  std::vector<std::string> files;
};

// Hidden entries (names starting with a dot) are left out; both lists are sorted without
// regard to case.
FolderListing ListFolder(const std::filesystem::path& folder, std::string_view patterns);

// Patterns as in "*.dat;*.txt", matched without regard to case; "*.*" matches every name.
bool MatchesPatterns(const std::string& name, std::string_view patterns);
bool HasWildcard(std::string_view text);
