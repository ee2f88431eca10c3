/*
 * Rounds a record count up to whole files and builds the names of split files from the output
 * name.
 */
#include "convert/split_plan.h"

#include "session/name_stem.h"

SplitPlan PlanSplit(int64_t recordAmount, int32_t splitRecords) {
  SplitPlan plan;
  // Zero asks for no split: one file, with both record counts left at 0.
  if (splitRecords == 0) return plan;
  if (splitRecords < 0 || recordAmount < splitRecords) {
    plan.tooFewRecords = true;
    return plan;
  }
  // 25 records by 10 give 34 / 10 = 3 files, the last with 25 - 20 = 5.
  plan.files = (recordAmount + splitRecords - 1) / splitRecords;
  plan.perFile = splitRecords;
  plan.lastCount = recordAmount - (plan.files - 1) * splitRecords;
  return plan;
}

std::string SplitNameStem(const std::string& outputName) {
  std::string stem = outputName;
  if (CharacterCount(stem) > 10) EraseSecondCharacter(stem);
  stem.erase(stem.size() < 4 ? 0 : stem.size() - 4);
  return stem;
}

std::string SplitFileName(const std::string& outputName, int64_t number) {
  return SplitNameStem(outputName) + std::to_string(number) + ".dat";
}
