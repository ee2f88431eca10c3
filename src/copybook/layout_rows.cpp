/*
 * Builds the text table of a copybook's layout and works out how wide each field is in the fixed
 * text output. LayoutRows and TextRecordLength both sum TextWidth over the fields that redefine
 * nothing, so the columns shown and the record length agree.
 */
#include "copybook/layout_rows.h"

#include <algorithm>
#include <cstdio>

#include "copybook/number_text.h"

namespace {

const char* UsageName(const CopybookField& field) {
  if (!field.numeric) return "DISPLAY";
  switch (field.usage) {
    case Usage::Binary:
      return "COMP";
    case Usage::Packed:
      return "COMP-3";
    case Usage::Display:
      break;
  }
  return "DISPLAY";
}

std::string Column(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

std::string Padded(const std::string& text, size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

}  // namespace

// A number's text width differs from its byte length: S9(5)V99 packed takes 4 bytes but 9
// characters, for sign, seven digits and point.
int TextWidth(const CopybookField& field) {
  return field.numeric ? DisplayWidth(field) : field.length;
}

int TextRecordLength(const Copybook& copybook) {
  int length = 0;
  for (const CopybookField& field : copybook.fields) {
    if (!field.redefining) length += TextWidth(field);
  }
  return length;
}

std::vector<std::string> LayoutRows(const Copybook& copybook) {
  // Names are padded to the longest one, and to 12 characters at least.
  size_t nameWidth = 12;
  for (const CopybookField& field : copybook.fields) {
    nameWidth = std::max(nameWidth, field.name.size());
  }
  std::vector<std::string> rows;
  rows.push_back("    #  " + Padded("Name", nameWidth) +
                 "  Offset  Length  Usage    Digits  Scale  Text at  Width");
  int number = 0;
  // Counts from 1 and moves on only for converted fields, so a redefining field shifts nothing
  // behind it.
  int textOffset = 1;
  for (const CopybookField& field : copybook.fields) {
    std::string row = field.redefining ? std::string(5, ' ') : Column(++number, 5);
    row += "  " + Padded(field.name, nameWidth) + Column(field.offset + 1, 8) +
           Column(field.length, 8) + "  " + Padded(UsageName(field), 7);
    row += field.numeric ? Column(field.digits, 7) + Column(field.scale, 7) : std::string(14, ' ');
    if (field.redefining) {
      row += "  REDEFINES";
    } else {
      row += Column(textOffset, 9) + Column(TextWidth(field), 7);
      textOffset += TextWidth(field);
    }
    rows.push_back(row);
  }
  return rows;
}
