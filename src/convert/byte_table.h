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

// Replaces each of the `count` bytes by its table entry, in place.
void TranslateBytes(const PairTable& table, unsigned char* bytes, size_t count);

// Each of the `count` bytes at `from` as its table entry at `to`; the two may be the same
// place. Vector instructions where the processor has them.
void TranslateBytesInto(const ByteTable& table,
                        const unsigned char* from,
                        unsigned char* to,
                        size_t count);

// The same for `count` records of `length` bytes: one `fromStride` bytes after the other at
// `from`, `toStride` bytes apart at `to`.
void TranslateRecordsInto(const ByteTable& table,
                          const unsigned char* from,
                          size_t fromStride,
                          unsigned char* to,
                          size_t toStride,
                          size_t length,
                          size_t count);
