// The seven-character running number appended to converted data file records.
#pragma once

#include <array>
#include <cstdint>

using RunningNumberText = std::array<char, 7>;

// True when the records written are EBCDIC, so the number takes EBCDIC digits.
bool RecordsAreEbcdic();

// `number` right-aligned in 7 characters (the first 7 of a longer text), blanks as "0";
// digits 0xF0 to 0xF9 when `ebcdic`.
RunningNumberText FormatRunningNumber(int32_t number, bool ebcdic);
