// Delimited fields laid out at fixed places: each field at the sum of the lengths before it,
// padded with blanks, a text delimiter made a blank.
#pragma once

#include <cstdint>

struct FieldLayout {
  int fieldDelimiter = -1;  // -1: none
  int textDelimiter = -1;   // -1: none
  char blank = ' ';
  const int16_t* lengths = nullptr;  // indexed 1 to 128
  // Every length is at most 16 and all of them leave 16 bytes of the record buffer: each
  // field is one block at a place inside the buffer.
  bool shortFields = false;
  // No field delimiter, or a text delimiter that is the field delimiter or becomes it once it
  // is a blank: only the byte loop lays such fields out.
  bool byByte = false;
};

FieldLayout MakeFieldLayout(int fieldDelimiter,
                            int textDelimiter,
                            char blank,
                            const int16_t* lengths);

// Writes the fields of record[0, length) to `work`, which the caller has blanked; bytes that
// would lie past the record buffer are dropped. False for a field longer than its length,
// whose number goes to `faultyField`; the last field is not checked.
bool LayOutDelimitedFields(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField);
