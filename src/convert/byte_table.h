// Translating bytes through a 256-byte table, the inner loop of every conversion.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

// A table and its pairs: every two bytes, read as one 16-bit unit, translated in one lookup.
// Built once per run (128 KB).
struct PairTable {
  ByteTable bytes{};
  std::vector<uint16_t> pairs;
};

PairTable MakePairTable(const ByteTable& table);

// Every byte itself, but NUL `blank`.
ByteTable NulAsBlankTable(char blank);

// Replaces each of the `count` bytes by its table entry, in place.
void TranslateBytes(const PairTable& table, unsigned char* bytes, size_t count);

// Records one after the other in memory: `count` of them, `length` bytes each, read from
// `from` on, the next `fromStride` bytes further, and written to `to` on, `toStride` apart.
struct RecordRuns {
  const unsigned char* from;
  unsigned char* to;
  size_t length, count, fromStride, toStride;
};

// Each byte of the records as its table entry. Vector instructions where the processor has
// them.
void TranslateRecordsInto(const ByteTable& table, const RecordRuns& runs);
