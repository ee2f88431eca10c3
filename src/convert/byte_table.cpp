#include "convert/byte_table.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

PairTable MakePairTable(const ByteTable& table) {
  PairTable made{table, std::vector<uint16_t>(65536)};
  for (size_t unit = 0; unit < made.pairs.size(); ++unit) {
    unsigned char pair[2];
    auto value = static_cast<uint16_t>(unit);
    std::memcpy(pair, &value, 2);
    pair[0] = table[pair[0]];
    pair[1] = table[pair[1]];
    std::memcpy(&made.pairs[unit], pair, 2);
  }
  return made;
}

ByteTable NulAsBlankTable(char blank) {
  ByteTable table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  table[0] = static_cast<unsigned char>(blank);
  return table;
}

// Eight pair lookups before their stores: the loads need not wait for the stores before them.
void TranslateBytes(const PairTable& table, unsigned char* bytes, size_t count) {
  const uint16_t* pairs = table.pairs.data();
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    uint16_t units[8];
    std::memcpy(units, bytes + i, 16);
    for (uint16_t& unit : units) unit = pairs[unit];
    std::memcpy(bytes + i, units, 16);
  }
  for (; i + 2 <= count; i += 2) {
    uint16_t unit;
    std::memcpy(&unit, bytes + i, 2);
    unit = pairs[unit];
    std::memcpy(bytes + i, &unit, 2);
  }
  if (i < count) bytes[i] = table.bytes[bytes[i]];
}

namespace {

using Translator = void (*)(const ByteTable&, const RecordRuns&);

void TranslateByteByByte(const ByteTable& table, const RecordRuns& runs) {
  const unsigned char* from = runs.from;
  unsigned char* to = runs.to;
  for (size_t run = 0; run < runs.count; ++run, from += runs.fromStride, to += runs.toStride) {
    for (size_t i = 0; i < runs.length; ++i) to[i] = table[from[i]];
  }
}

#if defined(__x86_64__)
// The whole table in four vector registers: a byte's low seven bits pick one of 128 entries in
// each half, its top bit the half.
struct VectorTable {
  __m512i low0, low1, high0, high1;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Translate64(
    const VectorTable& table, __m512i bytes) {
  __m512i low = _mm512_permutex2var_epi8(table.low0, bytes, table.low1);
  __m512i high = _mm512_permutex2var_epi8(table.high0, bytes, table.high1);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

// The last bytes of a run take a masked load and store.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void TranslateInVectors(
    const ByteTable& byteTable, const RecordRuns& runs) {
  const unsigned char* from = runs.from;
  unsigned char* to = runs.to;
  const VectorTable table{_mm512_loadu_si512(byteTable.data()),
                          _mm512_loadu_si512(byteTable.data() + 64),
                          _mm512_loadu_si512(byteTable.data() + 128),
                          _mm512_loadu_si512(byteTable.data() + 192)};
  const size_t whole = runs.length / 64 * 64;
  const __mmask64 rest = ~uint64_t{0} >> (64 - runs.length % 64) % 64;
  for (size_t run = 0; run < runs.count; ++run, from += runs.fromStride, to += runs.toStride) {
    for (size_t i = 0; i < whole; i += 64) {
      _mm512_storeu_si512(to + i, Translate64(table, _mm512_loadu_si512(from + i)));
    }
    if (whole < runs.length) {
      _mm512_mask_storeu_epi8(
          to + whole, rest, Translate64(table, _mm512_maskz_loadu_epi8(rest, from + whole)));
    }
  }
}

// The table as sixteen rows of sixteen entries, each row in both lanes of a register; a row
// holds its entries XOR those of the next row in its half, so that the lookups of a byte's own
// row and of every later row of its half add up to its entry.
struct RowTable {
  __m256i rows[16];

  // A lookup gives zero where the index has its top bit set. Adding 16 (7 - h) with saturation
  // sets that bit for every byte of a row above row h, so row h gives entries only to bytes of
  // rows h and below of its half; the XOR of those row values is each byte's own entry.
  __attribute__((target("avx2"))) __m256i operator()(__m256i bytes) const {
    // Read from memory at each use: held in registers, all sixteen rows would be spilled.
    const __m256i* row = rows;
    __asm__("" : "+r"(row));
    const __m256i low = bytes;
    const __m256i high = _mm256_xor_si256(bytes, _mm256_set1_epi8(static_cast<char>(0x80)));
    const auto lookUp = [row](int h, __m256i half) __attribute__((target("avx2"))) {
      const __m256i above = _mm256_set1_epi8(static_cast<char>(16 * (7 - h % 8)));
      return _mm256_shuffle_epi8(row[h], _mm256_adds_epu8(half, above));
    };
    const auto pair = [&](int h, __m256i half) __attribute__((target("avx2"))) {
      return _mm256_xor_si256(lookUp(h, half), lookUp(h + 1, half));
    };
    const auto half = [&](int first, __m256i bytesOfHalf) __attribute__((target("avx2"))) {
      return _mm256_xor_si256(
          _mm256_xor_si256(pair(first, bytesOfHalf), pair(first + 2, bytesOfHalf)),
          _mm256_xor_si256(pair(first + 4, bytesOfHalf), pair(first + 6, bytesOfHalf)));
    };
    return _mm256_xor_si256(half(0, low), half(8, high));
  }
};

__attribute__((target("avx2"))) RowTable MakeRowTable(const ByteTable& table) {
  RowTable made;
  for (int row = 0; row < 16; ++row) {
    alignas(16) unsigned char entries[16];
    for (int i = 0; i < 16; ++i) {
      const bool lastOfHalf = row % 8 == 7;
      entries[i] = table[row * 16 + i] ^ (lastOfHalf ? 0 : table[(row + 1) * 16 + i]);
    }
    made.rows[row] =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<__m128i*>(entries)));
  }
  return made;
}

// The tables of the untranslated roads change NUL alone: one compare a vector does.
bool ChangesNulAlone(const ByteTable& table) {
  for (int i = 1; i < 256; ++i) {
    if (table[i] != i) return false;
  }
  return true;
}

struct NulReplacer {
  __m256i blank;

  __attribute__((target("avx2"))) __m256i operator()(__m256i bytes) const {
    return _mm256_blendv_epi8(bytes, blank, _mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()));
  }
};

// Each run as vectors of 32 bytes, its last bytes as one more vector ending with the run, taken
// before the others are written, so that records translated in place are translated once.
template <typename VectorTranslator>
__attribute__((target("avx2"))) void TranslateRunsBy32(const VectorTranslator& translate,
                                                       const RecordRuns& runs) {
  const unsigned char* from = runs.from;
  unsigned char* to = runs.to;
  const size_t last = runs.length - 32;
  for (size_t run = 0; run < runs.count; ++run, from += runs.fromStride, to += runs.toStride) {
    const __m256i end =
        translate(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + last)));
    for (size_t i = 0; i < last; i += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), translate(bytes));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + last), end);
  }
}

// Runs shorter than a vector go byte by byte.
__attribute__((target("avx2"))) void TranslateInRows(const ByteTable& table,
                                                     const RecordRuns& runs) {
  if (runs.length < 32) {
    TranslateByteByByte(table, runs);
  } else if (ChangesNulAlone(table)) {
    TranslateRunsBy32(NulReplacer{_mm256_set1_epi8(static_cast<char>(table[0]))}, runs);
  } else {
    TranslateRunsBy32(MakeRowTable(table), runs);
  }
}
#endif

Translator ChooseTranslator() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) {
    return TranslateInVectors;
  }
  if (__builtin_cpu_supports("avx2")) return TranslateInRows;
#endif
  return TranslateByteByByte;
}

}  // namespace

void TranslateRecordsInto(const ByteTable& table, const RecordRuns& runs) {
  static const Translator translate = ChooseTranslator();
  translate(table, runs);
}
