// How a conversion spreads its records over output files, and the names of split files.
#pragma once

#include <cstdint>
#include <string>

struct SplitPlan {
  int64_t files = 1;           // 1 means one unsplit file
  int64_t perFile = 0;         // records in files 1 to files - 1
  int64_t lastCount = 0;       // records in the last file
  bool tooFewRecords = false;  // a split was asked for but there are fewer records than it
};

SplitPlan PlanSplit(int64_t recordAmount, int32_t splitRecords);

// The name of split file `number` (from 1) made from the unsplit output name.
std::string SplitFileName(const std::string& outputName, int64_t number);
// What every split file name starts with: the name without its ".dat", shortened as above.
std::string SplitNameStem(const std::string& outputName);
