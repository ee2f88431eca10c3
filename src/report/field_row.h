#pragma once

#include <string>

#include "session/app_state.h"

constexpr char kFieldListHeader[] = " #  Field Name   Type  Length  Decimal";

// One row of the field list, shared by the info screen and the printout: number (2), name
// (12), type (5), length (9) and, for N fields, decimals (5), each right-aligned.
std::string FieldRow(int number, const FieldDescriptor& field);
