// The numbers of a copybook's fields written as their bytes.
#pragma once

#include "copybook/numbers.h"

// Writes the field's `length` bytes.
void EncodeNumber(const CopybookField& field, const Number& number, unsigned char* bytes);
