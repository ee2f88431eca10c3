// The texts of a copybook's numbers: as a spreadsheet reads them, in the fixed display form,
// and typed.
#pragma once

#include <string>
#include <string_view>

#include "copybook/numbers.h"

// The value as a spreadsheet reads it: "-1234.56", "0.50", "12300".
std::string NumberText(const CopybookField& field, const Number& number);

// Writes the fixed display form, DisplayWidth bytes: a sign where the picture has S, every
// digit position with leading zeros, a point where it has V: "-0001234.56", "001234".
int WriteDisplayText(const CopybookField& field, const Number& number, char* out);
int DisplayWidth(const CopybookField& field);

enum class NumberInput { Ok, NoNumber, TooLong };

// A typed value: blanks around it, an optional sign, digits with at most one point. TooLong
// when its significant digits do not fit the picture.
NumberInput ReadNumberInput(const CopybookField& field, std::string_view text, Number& number);
