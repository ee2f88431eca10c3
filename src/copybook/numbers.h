// The numbers of a copybook's fields: zoned and packed decimals and big-endian binary integers
// in their EBCDIC bytes, and their texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Nothing when the bytes are no number of the field: a digit above 9, a sign or zone that is
// none, a binary value beyond the picture's digits.
std::optional<Number> DecodeNumber(const CopybookField& field, const unsigned char* bytes);

// The value as a spreadsheet reads it: "-1234.56", "0.50", "12300".
std::string NumberText(const CopybookField& field, const Number& number);

// The field's bytes as their value text; nothing when they are no valid number.
std::optional<std::string> NumberValueText(const CopybookField& field, const unsigned char* bytes);

// Writes the fixed display form, DisplayWidth bytes: a sign where the picture has S, every
// digit position with leading zeros, a point where it has V: "-0001234.56", "001234".
int WriteDisplayText(const CopybookField& field, const Number& number, char* out);
int DisplayWidth(const CopybookField& field);

enum class NumberInput { Ok, NoNumber, TooLong };

// A typed value: blanks around it, an optional sign, digits with at most one point. TooLong
// when its significant digits do not fit the picture.
NumberInput ReadNumberInput(const CopybookField& field, std::string_view text, Number& number);

// Writes the field's `length` bytes.
void EncodeNumber(const CopybookField& field, const Number& number, unsigned char* bytes);
