// The seven-character running number appended to converted data file records.
#pragma once

#include <array>
#include <cstdint>

constexpr int kRunningNumberLength = 7;
using RunningNumberText = std::array<char, kRunningNumberLength>;

// True when the records written are EBCDIC, so the number takes EBCDIC digits.
bool RecordsAreEbcdic();

// The texts of a run's numbers, which mostly follow one another: the digits of the last are
// counted up instead of being formatted anew.
struct RunningNumberCounter {
  int32_t number = 0;
  RunningNumberText text{};
  bool counting = false;  // `text` is the text of `number`
};

const RunningNumberText& RunningNumberFor(RunningNumberCounter& counter,
                                          int32_t number,
                                          bool ebcdic);
