// The record number a conversion shows while it runs, rewritten at one place.
#pragma once

#include <array>
#include <cstdint>

// Counting up changes only the last digits, and only those are written again; the cells and
// the cursor end as after writing the whole number.
struct Progress {
  int column = 0;
  int row = 0;
  std::array<char, 20> digits{};
  int length = 0;  // 0: the cells are blank, the next number is written whole
  int64_t number = 0;
};

void ShowProgress(Progress& progress, int64_t number);
