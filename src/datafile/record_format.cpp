/*
 * Finds a variable record's end with one memchr, after DelimiterByte has ruled out delimiters not
 * exactly one character long.
 */
#include "datafile/record_format.h"

#include <cstring>

#include "session/app_state.h"

int LineEndLength() { return app.unixLines ? 1 : 2; }

int DelimiterByte(const std::string& delimiter) {
  // The cast keeps byte 0xFF at 255, distinct from -1.
  return delimiter.size() == 1 ? static_cast<unsigned char>(delimiter[0]) : -1;
}

int64_t FindRecordDelimiter(const char* bytes, int64_t count) {
  const int delimiter = DelimiterByte(app.recordDelimiter);
  if (delimiter < 0 || count <= 0) return -1;
  const void* found = std::memchr(bytes, delimiter, static_cast<size_t>(count));
  return found ? static_cast<const char*>(found) - bytes : -1;
}
