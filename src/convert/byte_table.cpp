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
#endif

Translator ChooseTranslator() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) {
    return TranslateInVectors;
  }
#endif
  return TranslateByteByByte;
}

}  // namespace

void TranslateRecordsInto(const ByteTable& table, const RecordRuns& runs) {
  static const Translator translate = ChooseTranslator();
  translate(table, runs);
}
