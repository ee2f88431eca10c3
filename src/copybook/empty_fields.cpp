/*
 * Counts the fields a conversion left empty and remembers only the first one's record and name,
 * for a one-line summary.
 */
#include "copybook/empty_fields.h"

void NoteEmptyField(EmptyFields& empty, int64_t record, const std::string& name) {
  if (empty.count++ > 0) return;
  empty.firstRecord = record;
  empty.firstName = name;
}

std::string EmptyFieldsText(const EmptyFields& empty) {
  return std::to_string(empty.count) + (empty.count == 1 ? " field" : " fields") +
         " empty: record " + std::to_string(empty.firstRecord) + ", " + empty.firstName;
}
