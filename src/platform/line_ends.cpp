/*
 * Judges a text by its first line end: "a\nb" is Unix, "a\r\nb" meets the CR first and is not, nor
 * is a text without any line end in the range.
 */
#include <algorithm>

#include "platform/platform.h"

namespace {

constexpr size_t kLookAhead = 2000;

}  // namespace

bool IsUnixText(const char* bytes, size_t count) {
  count = std::min(count, kLookAhead);
  const char* end = bytes + count;
  const char* lineEnd = std::find_if(bytes, end, [](char c) { return c == '\r' || c == '\n'; });
  return lineEnd != end && *lineEnd == '\n';
}
