// One fuzz session: the program's core run on one input in a fresh folder, then checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "fuzz_targets.h"

// Thrown by the fatal paths of the backend, so that the program's own end returns to the
// fuzzer instead of ending its process.
struct SessionEnd {
  int status = 0;
  std::string message;
};

// The session's largest file: a write beyond it fails as on a full disk.
constexpr long kMaxFileBytes = 4 << 20;

// Writes the target's files from `data`, runs `start` (which ends by throwing SessionEnd) and
// aborts on a finding: an end status the program does not have, a run-time error from an
// ordinary file, or an input file that changed.
void RunFuzzSession(const FuzzTarget& target,
                    const uint8_t* data,
                    size_t size,
                    void (*start)(const FuzzInput& input));
