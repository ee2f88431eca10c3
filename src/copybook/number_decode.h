// The numbers of a copybook's fields read from their bytes: zoned and packed decimals and
// big-endian binary integers.
#pragma once

#include <optional>
#include <string>

#include "copybook/numbers.h"

// Nothing when the bytes are no number of the field: a digit above 9, a sign or zone that is
// none, a binary value beyond the picture's digits.
std::optional<Number> DecodeNumber(const CopybookField& field, const unsigned char* bytes);

// The field's bytes as their value text; nothing when they are no valid number.
std::optional<std::string> NumberValueText(const CopybookField& field, const unsigned char* bytes);
