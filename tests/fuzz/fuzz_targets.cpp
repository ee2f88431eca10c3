#include "fuzz_targets.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Settings every target may change: file types, record formats, translations, options.
const std::vector<int> kSettings = {400, 401, 403, 404, 405, 201, 202, 203, 204, 205,
                                    206, 207, 208, 301, 302, 304, 500, 503, 505, 506};

std::vector<int> With(std::vector<int> commands, bool settings = true) {
  if (settings) commands.insert(commands.end(), kSettings.begin(), kSettings.end());
  return commands;
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"dbase", {"table.dbf"}, With({101, 107, 108, 110, 903, 114, 113, 109, 115, 600, 112, 104})},
      {"structure",
       {"fields.str", "data.txt"},
       With({802, 105, 500, 503, 113, 114, 111, 107, 108, 112})},
      {"tables",
       {"data.dat", "customer.con", "ebctoans.con", "ebctoasc.con", "anstoebc.con", "asctoebc.con"},
       With({105, 107, 108, 110, 111, 600, 209, 210, 112})},
      {"records",
       {"data.dat"},
       With({105, 107, 108, 110, 903, 114, 112, 404, 405, 400, 401, 403}, false)},
      {"convert", {"data.dat", "table.dbf"}, With({105, 101, 111, 109, 115, 600, 107, 110, 112})},
      {"script", {"data.dat", "table.dbf", "fields.str"}, {}},
  };
  return targets;
}

const FuzzTarget& FindFuzzTarget(const std::string& name) {
  for (const FuzzTarget& target : FuzzTargets()) {
    if (target.name == name) return target;
  }
  std::abort();
}

char CommandAnswer(const FuzzTarget& target, int command) {
  auto found = std::find(target.commands.begin(), target.commands.end(), command);
  if (found == target.commands.end()) std::abort();
  return static_cast<char>(found - target.commands.begin());
}
