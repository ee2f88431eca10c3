// Bytes looked at 16 at a time, for the loops that run once a record or a line.
#pragma once

#include <emmintrin.h>

#include <cstdint>

constexpr int kBlock = 16;

// From kFirstLanes + 16 - n on, 16 bytes whose first n are set.
alignas(32) inline constexpr unsigned char kFirstLanes[2 * kBlock] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The lanes of a block that hold the first n bytes, n from 0 to 16.
inline __m128i FirstLanes(int n) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstLanes + kBlock - n));
}

// Four blocks: one mask of 64 bits.
constexpr int kGroup = 4 * kBlock;

// Bit k set for each k in [0, 64) where from[k] is the byte of every lane of `byte`.
inline uint64_t MatchesInGroup(const char* from, __m128i byte) {
  uint64_t found = 0;
  for (int k = 0; k < kGroup; k += kBlock) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    found |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byte)))} << k;
  }
  return found;
}

// Bit k set for each k in [0, 64) where from[k] is the byte of `one` or of `other`; most
// groups hold neither, which one look tells.
inline uint64_t MatchesOfEitherInGroup(const char* from, __m128i one, __m128i other) {
  __m128i hits[kGroup / kBlock];
  __m128i any = _mm_setzero_si128();
  for (int k = 0; k < kGroup / kBlock; ++k) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k * kBlock));
    hits[k] = _mm_or_si128(_mm_cmpeq_epi8(v, one), _mm_cmpeq_epi8(v, other));
    any = _mm_or_si128(any, hits[k]);
  }
  if (_mm_movemask_epi8(any) == 0) return 0;
  uint64_t found = 0;
  for (int k = 0; k < kGroup / kBlock; ++k) {
    found |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits[k]))} << (k * kBlock);
  }
  return found;
}

// The bits of the first n places of a group, n from 0 to 64.
inline uint64_t FirstBits(int n) { return n >= kGroup ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

// The place of `byte` in bytes[from, to), -1 when it is not there or `byte` is -1. Blocks are
// read only within bytes[0, size).
int FindByteInBlocks(const char* bytes, int from, int to, int byte, int size);

// NUL bytes of bytes[0, length) made `blank`; the blocks written reach `length` rounded up to
// 16, which the caller keeps inside the buffer of `size` bytes.
void BlankNulsInBlocks(char* bytes, int length, char blank, int size);
