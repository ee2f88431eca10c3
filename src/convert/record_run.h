// What every step of a data file's conversion works with, passed as one.
#pragma once

#include "convert/progress.h"
#include "convert/record_steps.h"
#include "convert/running_number.h"

struct RecordRun {
  const RecordSteps& steps;
  RunningNumberCounter& numbers;
  Progress& progress;
};
