// Counts the records of the output file being written through app.sharedText, so that a write
// that fails (a full disk) can say how many whole records the incomplete file holds.
#pragma once

#include <cstdint>
#include <string>

// From now on a run-time error says that `fileName` is incomplete and how many whole records
// it holds.
void StartOutputTally(const std::string& fileName);

// After each record written, with its length in bytes.
void TallyRecord(int64_t bytes);

// After `count` records of `bytes` each written in one go.
void TallyRecords(int64_t count, int64_t bytes);

// The output is closed: a later run-time error is not about it.
void EndOutputTally();
