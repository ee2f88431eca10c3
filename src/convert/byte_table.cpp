#include "convert/byte_table.h"

#include <cstring>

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
