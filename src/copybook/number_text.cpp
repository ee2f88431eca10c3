/*
 * Converts between a Number's stored digits and its written forms, using the field's scale to
 * place the point. NumberText drops leading zeros, WriteDisplayText keeps every position so that a
 * field has the same width in each record, and ReadNumberInput goes from typed text back to stored
 * digits. A negative scale stands for zeros behind the stored digits.
 */
#include "copybook/number_text.h"

#include <algorithm>

namespace {

// The digit positions of the value: the stored digits, then zeros for P positions right of
// them, or zeros in front of them for P positions left of them.
std::string Positions(const CopybookField& field, const std::string& digits) {
  if (field.scale <= 0) return digits + std::string(-field.scale, '0');
  size_t wanted = static_cast<size_t>(field.scale);
  // Scale 4 with the digits 99 gives 0099, so that NumberText always has enough positions to cut
  // the fraction from.
  return digits.size() < wanted ? std::string(wanted - digits.size(), '0') + digits : digits;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string NumberText(const CopybookField& field, const Number& number) {
  std::string positions = Positions(field, number.digits);
  size_t fraction = static_cast<size_t>(std::max(0, field.scale));
  std::string whole = positions.substr(0, positions.size() - fraction);
  size_t first = whole.find_first_not_of('0');
  // At least one digit stays before the point: 0000050 with scale 2 has the whole part 00000 and
  // becomes 0.50.
  whole = first == std::string::npos ? "0" : whole.substr(first);
  std::string text = number.negative ? "-" + whole : whole;
  if (fraction > 0) text += "." + positions.substr(positions.size() - fraction);
  return text;
}

// Written in place: it runs for every number of every record.
int WriteDisplayText(const CopybookField& field, const Number& number, char* out) {
  char* at = out;
  if (field.isSigned) *at++ = number.negative ? '-' : '+';
  const char* digits = number.digits.data();
  int count = field.digits;
  if (field.scale <= 0) {
    at = std::copy(digits, digits + count, at);
    at = std::fill_n(at, -field.scale, '0');
  } else {
    // When the scale exceeds the digits nothing stands before the point: 99 with scale 4 is
    // written as .0099.
    int whole = std::max(0, count - field.scale);
    at = std::copy(digits, digits + whole, at);
    *at++ = '.';
    at = std::fill_n(at, std::max(0, field.scale - count), '0');
    at = std::copy(digits + whole, digits + count, at);
  }
  return static_cast<int>(at - out);
}

int DisplayWidth(const CopybookField& field) {
  // Has to match what WriteDisplayText puts out, since callers size the output by it. S9(5)V99
  // gives 1 + 7 + 1 = 9.
  int positions =
      field.scale <= 0 ? field.digits - field.scale : std::max(field.digits, field.scale);
  return (field.isSigned ? 1 : 0) + positions + (field.scale > 0 ? 1 : 0);
}

NumberInput ReadNumberInput(const CopybookField& field, std::string_view text, Number& number) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits;
  int fraction = -1;  // digits after the point; -1 without one
  for (char c : text) {
    // A second point fails this test and falls through to the refusal.
    if (c == '.' && fraction < 0) {
      fraction = 0;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      if (fraction >= 0) ++fraction;
    } else {
      return NumberInput::NoNumber;
    }
  }
  if (digits.empty()) return NumberInput::NoNumber;
  // The stored integer is the value times 10^scale.
  int shift = field.scale - std::max(0, fraction);
  // Typed 12.5 with scale 2 has one fraction digit, so one zero is added and 1250 is stored.
  if (shift >= 0) {
    digits += std::string(shift, '0');
  } else {
    size_t dropped = static_cast<size_t>(-shift);
    if (dropped > digits.size()) dropped = digits.size();
    // Only zeros may be cut off: with scale 2, 1.230 becomes 123, but 1.234 is TooLong rather than
    // rounded.
    if (digits.find_first_not_of('0', digits.size() - dropped) != std::string::npos) {
      return NumberInput::TooLong;
    }
    digits.resize(digits.size() - dropped);
  }
  size_t first = digits.find_first_not_of('0');
  // Leading zeros go before the length check, so typing more of them than the picture has digits
  // does no harm.
  digits = first == std::string::npos ? "" : digits.substr(first);
  if (static_cast<int>(digits.size()) > field.digits) return NumberInput::TooLong;
  bool zero = digits.empty();
  // An unsigned field refuses -5 but takes -0, which is stored as plain zero.
  if (negative && !zero && !field.isSigned) return NumberInput::NoNumber;
  number.negative = negative && !zero;
  // Pads to exactly the picture's digits, as Number requires. `number` is written only here and
  // just above, so a refused text leaves it as it was.
  number.digits = std::string(field.digits - digits.size(), '0') + digits;
  return NumberInput::Ok;
}
