#include "platform/byte_blocks.h"

#include <cstring>

// 64 bytes a step: a short record is one step without a branch on where its end lies.
int FindByteInBlocks(const char* bytes, int from, int to, int byte, int size) {
  if (byte < 0) return -1;
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
  int base = from;
  for (; base < to && base + kGroup <= size; base += kGroup) {
    uint64_t found = MatchesInGroup(bytes + base, wanted) & FirstBits(to - base);
    if (found != 0) return base + __builtin_ctzll(found);
  }
  if (base >= to) return -1;
  const void* hit = std::memchr(bytes + base, byte, static_cast<size_t>(to - base));
  return hit ? static_cast<int>(static_cast<const char*>(hit) - bytes) : -1;
}

void BlankNulsInBlocks(char* bytes, int length, char blank, int size) {
  // Most records hold no NUL: one look at a short one says so.
  if (length <= kGroup && kGroup <= size) {
    if ((MatchesInGroup(bytes, _mm_setzero_si128()) & FirstBits(length)) == 0) return;
  }
  const __m128i blanks = _mm_set1_epi8(blank);
  for (int k = 0; k < length; k += kBlock) {
    auto* block = reinterpret_cast<__m128i*>(bytes + k);
    __m128i v = _mm_loadu_si128(block);
    int left = length - k < kBlock ? length - k : kBlock;
    __m128i nul = _mm_and_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), FirstLanes(left));
    _mm_storeu_si128(block, _mm_or_si128(_mm_and_si128(nul, blanks), _mm_andnot_si128(nul, v)));
  }
}
