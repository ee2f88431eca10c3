// The fuzz targets: which files a session works on and which menu commands it chooses from.
#pragma once

#include <string>
#include <vector>

struct FuzzTarget {
  std::string name;
  // The file of each part of the input, in order. A name of a shipped .con table replaces
  // that table; every other table stays the shipped one.
  std::vector<std::string> files;
  std::vector<int> commands;
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget& FindFuzzTarget(const std::string& name);

// The answer byte that chooses `command` in the target's menu.
char CommandAnswer(const FuzzTarget& target, int command);
