/*
 * Turns a field's EBCDIC bytes into a Number, whose digit string has the picture's length whatever
 * the usage. DecodeNumber picks the reader by usage, then settles the sign by rules common to all
 * three. A reader returns nothing as soon as a nibble or zone does not fit, and NumberValueText
 * passes that on or formats the result.
 */
#include "copybook/number_decode.h"

#include <cstdint>

#include "copybook/number_text.h"

namespace {

constexpr int kZoneDigit = 0xF;

// A sign nibble or zone: A, C, E and F are positive, B and D negative, 0 to 9 no sign.
std::optional<bool> SignIsNegative(int nibble) {
  if (nibble < 0xA) return std::nullopt;
  return nibble == 0xB || nibble == 0xD;
}

std::optional<Number> Zoned(const CopybookField& field, const unsigned char* bytes) {
  Number number;
  number.digits.resize(static_cast<size_t>(field.digits));
  const unsigned char* digits = bytes;
  int carrier = field.digits - 1;  // the digit whose zone holds the sign
  if (HasSeparateSign(field)) {
    bool leading = field.sign == SignPlace::LeadingSeparate;
    unsigned char sign = leading ? bytes[0] : bytes[field.digits];
    if (sign != kEbcdicPlus && sign != kEbcdicMinus) return std::nullopt;
    number.negative = sign == kEbcdicMinus;
    if (leading) ++digits;
    // With a separate sign no digit carries one, so -1 matches no index and every zone must be F.
    carrier = -1;
  } else if (field.isSigned && field.sign == SignPlace::Leading) {
    carrier = 0;
  }
  for (int i = 0; i < field.digits; ++i) {
    int zone = digits[i] >> 4;
    int digit = digits[i] & 0xF;
    if (digit > 9) return std::nullopt;
    if (i == carrier) {
      // An unsigned field's last digit is read this way too: F1 F2 F3 gives 123, F1 F2 D3 gives
      // -123, which DecodeNumber then turns down for an unsigned field.
      std::optional<bool> negative = SignIsNegative(zone);
      if (!negative) return std::nullopt;
      number.negative = *negative;
    } else if (zone != kZoneDigit) {
      return std::nullopt;
    }
    number.digits[i] = static_cast<char>('0' + digit);
  }
  return number;
}

std::optional<Number> Packed(const CopybookField& field, const unsigned char* bytes) {
  Number number;
  number.digits.resize(static_cast<size_t>(field.digits));
  int nibbles = field.length * 2;
  // The last nibble is the sign; what the digits leave over in front must be zero. Four digits in
  // 3 bytes give 6 - 1 - 4 = 1, so 01 23 4C reads as 1234.
  int pad = nibbles - 1 - field.digits;
  for (int i = 0; i < nibbles - 1; ++i) {
    int nibble = (i % 2 == 0) ? bytes[i / 2] >> 4 : bytes[i / 2] & 0xF;
    if (nibble > 9 || (i < pad && nibble != 0)) return std::nullopt;
    if (i >= pad) number.digits[i - pad] = static_cast<char>('0' + nibble);
  }
  std::optional<bool> negative = SignIsNegative(bytes[field.length - 1] & 0xF);
  if (!negative) return std::nullopt;
  number.negative = *negative;
  return number;
}

std::optional<Number> Binary(const CopybookField& field, const unsigned char* bytes) {
  uint64_t value = 0;
  for (int i = 0; i < field.length; ++i) value = value << 8 | bytes[i];
  int bits = field.length * 8;
  Number number;
  // Tests the top bit of the field's own width, so the length must be 1 to 8 bytes. FF FE has it
  // set and gives 65536 - 65534 = 2, negative.
  if (field.isSigned && (value >> (bits - 1)) & 1) {
    number.negative = true;
    // Shifting a 64-bit value by 64 is undefined, so eight bytes are negated directly.
    value = bits == 64 ? ~value + 1 : (uint64_t{1} << bits) - value;
  }
  number.digits.assign(static_cast<size_t>(field.digits), '0');
  for (int i = field.digits - 1; i >= 0 && value != 0; --i) {
    number.digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  if (value != 0) return std::nullopt;  // more digits than the picture has
  return number;
}

}  // namespace

std::optional<Number> DecodeNumber(const CopybookField& field, const unsigned char* bytes) {
  std::optional<Number> number;
  if (field.usage == Usage::Packed) {
    number = Packed(field, bytes);
  } else if (field.usage == Usage::Binary) {
    number = Binary(field, bytes);
  } else {
    number = Zoned(field, bytes);
  }
  if (!number) return number;
  bool zero = number->digits.find_first_not_of('0') == std::string::npos;
  // Must come before the check below: a zero with a negative sign is then accepted as plain zero
  // even in an unsigned field.
  if (zero) number->negative = false;
  // A picture without S holds no negative value.
  if (number->negative && !field.isSigned) return std::nullopt;
  return number;
}

std::optional<std::string> NumberValueText(const CopybookField& field, const unsigned char* bytes) {
  std::optional<Number> number = DecodeNumber(field, bytes);
  if (!number) return std::nullopt;
  return NumberText(field, *number);
}
