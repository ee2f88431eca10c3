/*
 * Cuts raw fuzz bytes into answers and files at each separator, and joins them again.
 */
#include "fuzz_input.h"

FuzzInput SplitFuzzInput(std::string_view bytes) {
  FuzzInput input;
  size_t end = bytes.find(kFileSeparator);
  input.answers = bytes.substr(0, end);
  // For "ab##file##x", end is 2 and start is 10, giving file "x"; a trailing separator adds an
  // empty file.
  while (end != std::string_view::npos) {
    size_t start = end + kFileSeparator.size();
    end = bytes.find(kFileSeparator, start);
    input.files.emplace_back(
        bytes.substr(start, end == std::string_view::npos ? end : end - start));
  }
  return input;
}

std::string JoinFuzzInput(const FuzzInput& input) {
  std::string bytes = input.answers;
  for (const std::string& file : input.files) {
    bytes += kFileSeparator;
    bytes += file;
  }
  return bytes;
}
