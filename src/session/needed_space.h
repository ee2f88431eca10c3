// The estimate of the bytes a conversion writes, compared with the free disk space.
#pragma once

#include <cstdint>

// bytes × 1.15 rounded to the nearest integer, halves away from zero.
int64_t EstimateOutputBytes(int64_t bytes);
