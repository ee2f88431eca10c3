/*
 * Walks once over the record's bytes and appends each to the last field of the list, so an empty
 * record still gives one empty field.
 */
#include "copybook/input_fields.h"

std::vector<std::string> InputFields(const char* bytes,
                                     int length,
                                     int fieldDelimiter,
                                     int textDelimiter) {
  std::vector<std::string> fields(1);
  auto byteAt = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  int i = 0;
  while (i < length) {
    std::string& field = fields.back();
    // Only a delimiter at the start of a field encloses it. Enclosed "a""b" yields a"b, and bytes
    // behind the closing delimiter still join the field.
    if (field.empty() && byteAt(i) == textDelimiter) {
      for (++i; i < length; ++i) {
        if (byteAt(i) == textDelimiter) {
          if (i + 1 < length && byteAt(i + 1) == textDelimiter) {
            field += bytes[++i];
            continue;
          }
          ++i;
          break;
        }
        field += bytes[i];
      }
      continue;
    }
    if (byteAt(i) == fieldDelimiter) {
      fields.emplace_back();
    } else {
      fields.back() += bytes[i];
    }
    ++i;
  }
  return fields;
}
