// The seven-character running number appended to converted data file records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int kRunningNumberLength = 7;
// The characters of a number, kept in eight bytes so that counting takes and stores them whole.
struct RunningNumberText {
  std::array<char, 8> bytes{};

  const char* data() const { return bytes.data(); }
  static constexpr size_t size() { return kRunningNumberLength; }
  const char* begin() const { return bytes.data(); }
  const char* end() const { return bytes.data() + kRunningNumberLength; }
};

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
  // Counted in a register and stored whole: a byte stored alone would stall the copy of the
  // text that follows.
  const uint64_t nine = (ebcdic ? 0xF0 : '0') + 9;
  uint64_t digits;
  std::memcpy(&digits, counter.text.bytes.data(), sizeof digits);
  int shift = 8 * (kRunningNumberLength - 1);
  for (; (digits >> shift & 0xFF) == nine; shift -= 8) digits -= uint64_t{9} << shift;
  digits += uint64_t{1} << shift;
  std::memcpy(counter.text.bytes.data(), &digits, sizeof digits);
  counter.number = number;
  return counter.text;
}
