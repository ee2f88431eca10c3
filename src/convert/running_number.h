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

// The text of `number` formatted anew: the counter starts counting from it.
const RunningNumberText& RestartRunningNumber(RunningNumberCounter& counter,
                                              int32_t number,
                                              bool ebcdic);

// Inline: every record of a run takes one.
inline const RunningNumberText& RunningNumberFor(RunningNumberCounter& counter,
                                                 int32_t number,
                                                 bool ebcdic) {
  if (!counter.counting || counter.number < 0 || counter.number >= 9999999 ||
      number != counter.number + 1) {
    return RestartRunningNumber(counter, number, ebcdic);
  }
  const char nine = static_cast<char>((ebcdic ? 0xF0 : '0') + 9);
  int i = kRunningNumberLength - 1;
  for (; counter.text[i] == nine; --i) counter.text[i] = static_cast<char>(nine - 9);
  ++counter.text[i];
  counter.number = number;
  return counter.text;
}
