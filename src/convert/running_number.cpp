#include "convert/running_number.h"

#include <charconv>

#include "app/app_state.h"

bool RecordsAreEbcdic() {
  const std::string& mode = app.TranslateMode;
  if (mode == "ASCTOEBC" || mode == "ANSTOEBC") return true;
  return app.FileTyp == "EBCDIC" && mode != "EBCTOASC" && mode != "EBCTOANS";
}

RunningNumberText FormatRunningNumber(int32_t number, bool ebcdic) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  int length = static_cast<int>(end - digits);
  RunningNumberText text;
  text.fill('0');
  if (length >= 7) {
    std::copy(digits, digits + 7, text.begin());
  } else {
    std::copy(digits, end, text.begin() + (7 - length));
  }
  if (ebcdic) {
    for (char& c : text) {
      if (c >= '0' && c <= '9') c = static_cast<char>(0xF0 + (c - '0'));
    }
  }
  return text;
}
