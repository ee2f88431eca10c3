#include "convert/byte_table.h"

// Four lookups before their four stores: the loads need not wait for the stores before them,
// which roughly halves the time of the plain loop.
void TranslateBytes(const ByteTable& table, unsigned char* bytes, size_t count) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    unsigned char b0 = table[bytes[i]];
    unsigned char b1 = table[bytes[i + 1]];
    unsigned char b2 = table[bytes[i + 2]];
    unsigned char b3 = table[bytes[i + 3]];
    bytes[i] = b0;
    bytes[i + 1] = b1;
    bytes[i + 2] = b2;
    bytes[i + 3] = b3;
  }
  for (; i < count; ++i) bytes[i] = table[bytes[i]];
}
