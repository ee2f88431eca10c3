// The fields a conversion left empty because their bytes were no valid number.
#pragma once

#include <cstdint>
#include <string>

struct EmptyFields {
  int64_t count = 0;
  int64_t firstRecord = 0;
  std::string firstName;
};

void NoteEmptyField(EmptyFields& empty, int64_t record, const std::string& name);

// "1 field empty: record 2, SALARY"; "3 fields empty: record 2, SALARY" names the first.
std::string EmptyFieldsText(const EmptyFields& empty);
