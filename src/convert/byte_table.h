// Translating bytes through a 256-byte table, the inner loop of every conversion.
#pragma once

#include <array>
#include <cstddef>

using ByteTable = std::array<unsigned char, 256>;

// Replaces each of the `count` bytes by its table entry, in place.
void TranslateBytes(const ByteTable& table, unsigned char* bytes, size_t count);
