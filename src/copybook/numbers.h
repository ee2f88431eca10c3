// A number of a copybook's field, whatever its usage, and the EBCDIC bytes of its sign.
#pragma once

#include <string>

#include "session/copybook_layout.h"

constexpr unsigned char kEbcdicBlank = 0x40;
constexpr unsigned char kEbcdicPlus = 0x4E;
constexpr unsigned char kEbcdicMinus = 0x60;

inline bool HasSeparateSign(const CopybookField& field) {
  return field.isSigned &&
         (field.sign == SignPlace::LeadingSeparate || field.sign == SignPlace::TrailingSeparate);
}

// A field's stored digits, exactly `digits` of them, and its sign; the value is the digits
// times 10^-scale. Zero is never negative.
struct Number {
  bool negative = false;
  std::string digits;
};
