/*
 * Turns counts, sizes and paths into the short texts of the status line.
 */
#include "session/status_figures.h"

#include <cmath>
#include <cstdio>

#include "platform/platform.h"

std::string Grouped(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so an insertion never shifts a position still to come: 1234567 gets
  // commas at 4, then 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return value < 0 ? "-" + digits : digits;
}

std::string SizeText(int64_t bytes) {
  constexpr double kMegabyte = 1e6;
  if (bytes < 1000000) return Grouped(bytes) + (bytes == 1 ? " byte" : " bytes");
  double megabytes = static_cast<double>(bytes) / kMegabyte;
  if (megabytes >= 10) return Grouped(std::llround(megabytes)) + " MB";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f MB", megabytes);
  return text;
}

std::string ShownFileName(std::string_view path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  return ShownName(path.substr(path.find_last_of('/') + 1));
}
