// The rows that show a copybook's layout on the info screen and the printout.
#pragma once

#include <string>
#include <vector>

#include "session/copybook_layout.h"

// The column header, then one row per elementary field: its number among the converted
// fields, name, offset (from 1), length in bytes, usage, digits and scale, and where it stands
// in the fixed text output. A redefining field has no number and no text place.
std::vector<std::string> LayoutRows(const Copybook& copybook);

// The bytes of one record in the fixed text output.
int TextRecordLength(const Copybook& copybook);
// The width of a field in the fixed text output.
int TextWidth(const CopybookField& field);
