// The longest length of each field over the records of a search.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "session/app_state.h"

class FieldMaxima {
 public:
  // With the field delimiter's byte, -1 for none.
  explicit FieldMaxima(int delimiter)
      : delimited_(delimiter >= 0), wanted_(_mm_set1_epi8(static_cast<char>(delimiter))) {}

  // Counts the fields of a record that spans `last` bytes and keeps their lengths. A field ends
  // at a field delimiter or at the end of the span, so a delimiter counts as the first byte of
  // the field it opens; the first field starts at `start`. Reads up to 15 bytes past the span.
  int32_t Count(const char* bytes, int last, int start) {
    int32_t field = 1;
    for (int j = 0; delimited_ && j < last; j += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + j));
      auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted_)));
      if (last - j < 16) hits &= (1u << (last - j)) - 1;
      for (; hits != 0; hits &= hits - 1) {
        const int at = j + __builtin_ctz(hits);
        longest_[field] = std::max(longest_[field], at - start);
        start = at;
        ++field;
      }
    }
    longest_[field] = std::max(longest_[field], last - start);
    return field;
  }

  // The table holds 128 lengths; longer structures keep none for their further fields.
  void KeepInTable() const {
    for (int i = 1; i <= kMaxFields; ++i) {
      app.fieldLengths[i] = std::max(app.fieldLengths[i], static_cast<int16_t>(longest_[i]));
    }
  }

 private:
  bool delimited_;
  __m128i wanted_;
  // A record has at most one field a byte, so any field number indexes this table.
  std::array<int32_t, kRecordBufferSize + 2> longest_{};
};
