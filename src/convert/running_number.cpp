/*
 * Formats a running number from scratch and decides whether the output takes EBCDIC digits.
 * RunningNumberFor counts the stored text up by itself and comes here for the first number, for
 * one that does not follow the last, or when the last was negative or at least 9999999.
 */
#include "convert/running_number.h"

#include <algorithm>
#include <charconv>

#include "session/app_state.h"
#include "session/mode_words.h"

namespace {

// `number` right-aligned in 7 characters (the first 7 of a longer text), blanks as "0";
// digits 0xF0 to 0xF9 when `ebcdic`.
RunningNumberText FormatRunningNumber(int32_t number, bool ebcdic) {
  const char zero = ebcdic ? static_cast<char>(0xF0) : '0';
  RunningNumberText formatted;
  char* text = formatted.bytes.data();
  if (number >= 0 && number <= 9999999) {
    auto rest = static_cast<uint32_t>(number);
    for (int i = 6; i >= 0; --i, rest /= 10) text[i] = static_cast<char>(zero + rest % 10);
    return formatted;
  }
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  auto length = static_cast<int>(end - digits);
  std::fill(text, text + kRunningNumberLength, '0');
  // The text -42 has three characters and lands at offset 4, giving "0000-42"; 12345678 keeps its
  // first seven, "1234567".
  std::copy(digits, digits + std::min(length, 7), text + std::max(0, 7 - length));
  for (char* c = text; c < text + kRunningNumberLength; ++c) {
    if (*c >= '0' && *c <= '9') *c = static_cast<char>(zero + (*c - '0'));
  }
  return formatted;
}

}  // namespace

// The target of a translation decides first; an EBCDIC file counts only while no mode translates
// it away.
bool RecordsAreEbcdic() {
  const std::string& mode = app.TranslateMode;
  if (mode == translate_mode::kAscToEbc || mode == translate_mode::kAnsToEbc) return true;
  return app.FileTyp == file_typ::kEbcdic && mode != translate_mode::kEbcToAsc &&
         mode != translate_mode::kEbcToAns;
}

// Text, number and flag are set together because the counting path trusts that they agree.
const RunningNumberText& RestartRunningNumber(RunningNumberCounter& counter,
                                              int32_t number,
                                              bool ebcdic) {
  counter.text = FormatRunningNumber(number, ebcdic);
  counter.counting = true;
  counter.number = number;
  return counter.text;
}
