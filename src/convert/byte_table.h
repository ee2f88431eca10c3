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

// Each byte of `count` records of `length` bytes as its table entry: the records one
// `fromStride` bytes after the other at `from`, `toStride` bytes apart at `to`. Vector
// instructions where the processor has them.
void TranslateRecordsInto(const ByteTable& table,
                          const unsigned char* from,
                          size_t fromStride,
                          unsigned char* to,
                          size_t toStride,
                          size_t length,
                          size_t count);
