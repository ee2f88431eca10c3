/*
 * Cuts names at the character starts that one UTF-8 scan finds, so the cuts never split a
 * character.
 */
#include "session/name_stem.h"

#include <vector>

#include "platform/windows1252.h"

namespace {

// The byte index where each character of `name` starts.
std::vector<size_t> CharacterStarts(const std::string& name) {
  std::vector<size_t> starts;
  for (size_t pos = 0; pos < name.size();) {
    starts.push_back(pos);
    // ReadUtf8 leaves pos in place on a malformed byte; without this step the loop would not end.
    if (!ReadUtf8(name, pos)) ++pos;
  }
  return starts;
}

}  // namespace

size_t CharacterCount(const std::string& name) { return CharacterStarts(name).size(); }

void EraseSecondCharacter(std::string& name) {
  std::vector<size_t> starts = CharacterStarts(name);
  if (starts.size() < 2) return;
  size_t end = starts.size() > 2 ? starts[2] : name.size();
  name.erase(starts[1], end - starts[1]);
}

std::string NameStem(const std::string& fileName) {
  std::vector<size_t> starts = CharacterStarts(fileName);
  if (starts.size() <= 4) return fileName;
  // For "kunde.dat", nine characters, the fourth from the end starts at byte 5, which leaves
  // "kunde".
  return fileName.substr(0, starts[starts.size() - 4]);
}
