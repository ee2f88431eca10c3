// What the kConvertDataFile command checks before a data file conversion writes anything.
#pragma once

// Runs the checks in order; a refusal shows its box and gives false.
bool ConversionMayRun();
