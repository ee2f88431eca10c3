#include "platform/line_count.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "platform/byte_blocks.h"

namespace {

__attribute__((target("avx2"))) inline __m256i Load32(const char* from) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

__attribute__((target("avx2"))) inline uint64_t Bits64(__m256i low, __m256i high) {
  return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(low))} |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// Each group is looked at with the byte after it, so that a CR's LF is seen in the same look.
// The group's Ctrl+Z and NUL bytes, and its CRs without an LF, are first looked for all at once:
// most groups have none.
__attribute__((target("avx2"))) void CountInGroups(TextFile& file,
                                                   size_t maxLength,
                                                   LineCount& count) {
  const char* bytes = file.buffer.data();
  const bool dos = !file.unixLines;
  const __m256i lineEnd = _mm256_set1_epi8(dos ? '\r' : '\n');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
  const __m256i nul = _mm256_setzero_si256();
  // A Unix text's line end is the LF itself: none is ever alone.
  const auto alone = [&](__m256i ends, const char* next) __attribute__((target("avx2"))) {
    return dos ? _mm256_andnot_si256(_mm256_cmpeq_epi8(Load32(next), lf), ends) : nul;
  };
  const auto stopping = [&](__m256i v) __attribute__((target("avx2"))) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(v, ctrlZ), _mm256_cmpeq_epi8(v, nul));
  };
  const size_t lineEndLength = dos ? 2 : 1;
  size_t at = file.bufferPos;
  size_t longest = 0;
  int64_t lines = 0;
  for (size_t base = at / kGroup * kGroup; base + kGroup < file.bufferLen; base += kGroup) {
    const char* from = bytes + base;
    const __m256i low = Load32(from);
    const __m256i high = Load32(from + 32);
    const __m256i lowEnds = _mm256_cmpeq_epi8(low, lineEnd);
    const __m256i highEnds = _mm256_cmpeq_epi8(high, lineEnd);
    const __m256i lowOdd = _mm256_or_si256(stopping(low), alone(lowEnds, from + 1));
    const __m256i highOdd = _mm256_or_si256(stopping(high), alone(highEnds, from + 33));
    const __m256i odd = _mm256_or_si256(lowOdd, highOdd);
    // The bytes from the scan's place on; a line that began in a group before takes them all.
    const uint64_t ahead = at > base ? ~uint64_t{0} << (at - base) : ~uint64_t{0};
    if (!_mm256_testz_si256(odd, odd) && (Bits64(lowOdd, highOdd) & ahead) != 0) break;
    for (uint64_t ends = Bits64(lowEnds, highEnds) & ahead; ends != 0; ends &= ends - 1) {
      const size_t end = base + __builtin_ctzll(ends);
      longest = std::max(longest, end - at);
      at = end + lineEndLength;
      ++lines;
    }
  }
  file.bufferPos = at;
  count.lines += lines;
  if (lines != 0) count.longest = std::max(count.longest, std::min(longest, maxLength));
}

}  // namespace

void CountLinesInGroups(TextFile& file, size_t maxLength, LineCount& count) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && file.fd >= 0 && !file.writing && file.bufferPos < file.bufferLen) {
    CountInGroups(file, maxLength, count);
  }
}
