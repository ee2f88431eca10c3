/*
 * Writes a Number back into a field's bytes, the reverse of the decoding, with one writer for each
 * usage. The writers check nothing: they rely on `digits` holding exactly the picture's number of
 * digits and on the buffer having room for the field's length.
 */
#include "copybook/number_encode.h"

#include <cstdint>

namespace {

int SignNibble(const CopybookField& field, const Number& number) {
  if (!field.isSigned) return 0xF;
  return number.negative ? 0xD : 0xC;
}

void Zoned(const CopybookField& field, const Number& number, unsigned char* bytes) {
  bool separate = HasSeparateSign(field);
  unsigned char* digits = bytes;
  if (separate) {
    unsigned char sign = number.negative ? kEbcdicMinus : kEbcdicPlus;
    if (field.sign == SignPlace::LeadingSeparate) {
      *digits++ = sign;
    } else {
      bytes[field.digits] = sign;
    }
  }
  // Gives every digit the zone F first; an embedded sign then replaces one of these zones, so the
  // order matters.
  for (int i = 0; i < field.digits; ++i) digits[i] = 0xF0 | (number.digits[i] - '0');
  if (separate || !field.isSigned) return;
  int carrier = field.sign == SignPlace::Leading ? 0 : field.digits - 1;
  // Keeps the digit and swaps the zone: a final 3 of a negative number goes from F3 to D3.
  digits[carrier] =
      static_cast<unsigned char>(SignNibble(field, number) << 4 | (digits[carrier] & 0xF));
}

void Packed(const CopybookField& field, const Number& number, unsigned char* bytes) {
  int nibbles = field.length * 2;
  int pad = nibbles - 1 - field.digits;
  // The nibbles are put in with OR, so old bytes must be cleared first.
  for (int i = 0; i < field.length; ++i) bytes[i] = 0;
  for (int i = 0; i < field.digits; ++i) {
    // Right-aligns the digits before the sign nibble: 1234 in 3 bytes starts at nibble 1 and gives
    // 01 23 4C when positive and signed.
    int at = pad + i;
    int digit = number.digits[i] - '0';
    bytes[at / 2] |= static_cast<unsigned char>(at % 2 == 0 ? digit << 4 : digit);
  }
  bytes[field.length - 1] |= static_cast<unsigned char>(SignNibble(field, number));
}

void Binary(const CopybookField& field, const Number& number, unsigned char* bytes) {
  uint64_t value = 0;
  for (char digit : number.digits) value = value * 10 + static_cast<uint64_t>(digit - '0');
  if (number.negative) value = ~value + 1;  // two's complement; the low bytes are written
  // Fills from the last byte to the first, which makes the result big-endian; -2 in two bytes
  // becomes FF FE.
  for (int i = field.length - 1; i >= 0; --i) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

void EncodeNumber(const CopybookField& field, const Number& number, unsigned char* bytes) {
  if (field.usage == Usage::Packed) {
    Packed(field, number, bytes);
  } else if (field.usage == Usage::Binary) {
    Binary(field, number, bytes);
  } else {
    Zoned(field, number, bytes);
  }
}
