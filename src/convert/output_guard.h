// No output may be written over the data file it is made from.
#pragma once

#include <cstdint>
#include <string>

// True when one of the split files `stem` + i + ".dat", i from 1 to `files`, is the open
// data file.
bool SplitFilesHitDataFile(const std::string& stem, int64_t files);
