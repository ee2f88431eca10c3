/*
 * Reads the monotonic clock as whole milliseconds: 2 s and 5,999,999 ns give 2005.
 */
#include "platform/tui/tick.h"

#include <time.h>

int64_t TickMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
