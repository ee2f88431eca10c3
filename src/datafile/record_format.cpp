#include "datafile/record_format.h"

#include <cstring>

#include "app/app_state.h"

bool RecordsAreVariable() { return app.RecordFormat == "VARIABLE" || app.makeFixOption == 1; }

int64_t FindRecordDelimiter(const char* bytes, int64_t count) {
  if (app.recordDelimiter.size() != 1 || count <= 0) return -1;
  const void* found = std::memchr(bytes, app.recordDelimiter[0], static_cast<size_t>(count));
  return found ? static_cast<const char*>(found) - bytes : -1;
}
