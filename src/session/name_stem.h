// The stem that derived file names start with, and the cuts that make it.
#pragma once

#include <string>

// Names are cut by characters, never inside one: a name is UTF-8 on disk, and a byte cut
// from a character would leave a name the file system shows as garbage. A byte that is not
// part of well-formed UTF-8 counts as a character of its own.
size_t CharacterCount(const std::string& name);
void EraseSecondCharacter(std::string& name);

// `fileName` (no folder) less its last four characters, taken to be the dot and a
// three-character extension. A name of fewer than four characters has none to lose, and one
// that would lose everything keeps its whole name: neither may give an empty stem.
std::string NameStem(const std::string& fileName);
