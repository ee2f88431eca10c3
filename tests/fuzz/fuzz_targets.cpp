/*
 * Builds the table of fuzz targets on first use and turns a menu command into the byte that
 * chooses it. A command's position in its target's list is its answer byte, so the order of the
 * lists is part of the input format: a command inserted in the middle shifts those after it and
 * changes what stored inputs mean. References handed out point into the static table and stay
 * valid until the program ends. An unknown target name or command aborts.
 */
#include "fuzz_targets.h"

#include <algorithm>
#include <cstdlib>

#include "session/menu_table.h"

namespace {

// Settings every target may change: file types, record formats, translations, options.
const std::vector<int> kSettings = {kOriginal,          kAscii,       kEbcdic,      kFixRecLength,
                                    kVariableRecLength, kNoTranslate, kEbcToAsc,    kEbcToAns,
                                    kAscToEbc,          kAnsToEbc,    kAnsToAsc,    kAscToAns,
                                    kCustomer,          kDelRecord,   kAppendRunNo, kSplitFile,
                                    kMakeFix,           kErrorLog,    kPrefix,      kSuffix};

// Puts the settings after the target's own commands: "dbase" has 12 of its own, so kOriginal lands
// at position 12 and kAppendRunNo at 26.
std::vector<int> With(std::vector<int> commands, bool settings = true) {
  if (settings) commands.insert(commands.end(), kSettings.begin(), kSettings.end());
  return commands;
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  // Built on the first call, which copies kSettings, so that call must not come from another
  // file's static initialiser.
  static const std::vector<FuzzTarget> targets = {
      {"dbase",
       {"table.dbf"},
       With({kOpenDbase,
             kForward,
             kBackward,
             kGoto,
             kPosition,
             kInfoStruc,
             kPrintStruc,
             kConvertDbase,
             kExportCsv,
             kSample,
             kClose,
             kExit})},
      {"structure",
       {"fields.str", "data.txt"},
       With({kOpenStructure,
             kOpenDataFile,
             kMakeFix,
             kErrorLog,
             kPrintStruc,
             kInfoStruc,
             kConvertDataFile,
             kForward,
             kBackward,
             kClose})},
      {"tables",
       {"data.dat", "customer.con", "ebctoans.con", "ebctoasc.con", "anstoebc.con", "asctoebc.con"},
       With({kOpenDataFile,
             kForward,
             kBackward,
             kGoto,
             kConvertDataFile,
             kSample,
             kCodePage,
             kGuessCodePage,
             kClose})},
      {"records",
       {"data.dat"},
       With({kOpenDataFile,
             kForward,
             kBackward,
             kGoto,
             kPosition,
             kInfoStruc,
             kClose,
             kFixRecLength,
             kVariableRecLength,
             kOriginal,
             kAscii,
             kEbcdic},
            false)},
      {"convert",
       {"data.dat", "table.dbf"},
       With({kOpenDataFile,
             kOpenDbase,
             kConvertDataFile,
             kConvertDbase,
             kExportCsv,
             kSample,
             kForward,
             kGoto,
             kClose})},
      {"copybook",
       {"record.cpy", "data.ebc", "fields.str"},
       With({kOpenCopybook,
             kOpenDataFile,
             kInfoStruc,
             kPrintStruc,
             kConvertDataFile,
             kExportCsv,
             kMakeFix,
             kOpenStructure,
             kForward,
             kClose})},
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
  // The first match counts: "structure" lists kMakeFix itself and gets it again from the settings,
  // and its answer is 2.
  auto found = std::find(target.commands.begin(), target.commands.end(), command);
  // The command list of "script" is empty, so every command ends here for it.
  if (found == target.commands.end()) std::abort();
  // The position has to fit a byte; the longest list, that of "dbase", has 32 entries.
  return static_cast<char>(found - target.commands.begin());
}
