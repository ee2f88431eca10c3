/*
 * Builds a field's row by padding its values on the left to fixed widths and joining them.
 */
#include "report/field_row.h"

namespace {

std::string RightAligned(const std::string& text, size_t width) {
  // A text of the width or more stays whole and shifts the columns after it.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FieldRow(int number, const FieldDescriptor& field) {
  std::string row = RightAligned(std::to_string(number), 2) + RightAligned(field.name, 12) +
                    RightAligned(std::string(1, field.type), 5) +
                    RightAligned(std::to_string(field.length), 9);
  if (field.type == 'N') row += RightAligned(std::to_string(field.decimals), 5);
  return row;
}
