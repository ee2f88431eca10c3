#include "session/needed_space.h"

#include <cmath>

// 1.15 is the double nearest to it, which lies just below 1.15, so 10 bytes give 11: the halves
// are decided on the exact product (fma yields what the rounded multiplication lost), not on
// the rounded one.
int64_t EstimateOutputBytes(int64_t bytes) {
  double factor = 1.15;
  double product = static_cast<double>(bytes) * factor;
  double lost = std::fma(static_cast<double>(bytes), factor, -product);
  double rounded = std::round(product);
  if (product - std::floor(product) == 0.5 && lost != 0) {
    rounded = lost < 0 ? std::floor(product) : std::ceil(product);
  }
  return static_cast<int64_t>(rounded);
}
