// A coarse monotonic clock: a few nanoseconds to read, so that it can be read for every
// record a conversion writes. Its steps (a few milliseconds) are far below the intervals
// it measures.
#pragma once

#include <cstdint>

int64_t TickMs();
