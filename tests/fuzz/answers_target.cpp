// A fuzz target whose session takes its answers from the input bytes; TESSARO_FUZZ_TARGET
// names which.
#include <cstddef>
#include <cstdint>

#include "fuzz_answers.h"
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzTarget& target = FindFuzzTarget(TESSARO_FUZZ_TARGET);
  RunFuzzSession(
      target, data, size, [](const FuzzInput& input) { StartWithAnswers(target, input); });
  return 0;
}
