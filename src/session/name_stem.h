// The stem that derived file names start with.
#pragma once

#include <string>

// `fileName` (no folder) less its last four characters, taken to be the dot and a
// three-character extension. A name of fewer than four characters has none to lose, and one
// that would lose everything keeps its whole name: neither may give an empty stem.
std::string NameStem(const std::string& fileName);
