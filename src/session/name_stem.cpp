#include "session/name_stem.h"

std::string NameStem(const std::string& fileName) {
  if (fileName.size() <= 4) return fileName;
  return fileName.substr(0, fileName.size() - 4);
}
