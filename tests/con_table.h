// Translation tables (.con files) for the tests: 256 bytes, entry i the byte that i becomes.
#pragma once

#include <string>

template <typename Entry>
std::string ConTable(Entry entry) {
  std::string table(256, '\0');
  for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(entry(i));
  return table;
}

inline std::string IdentityTable() {
  return ConTable([](int i) { return i; });
}

inline std::string TopBitFlippedTable() {
  return ConTable([](int i) { return i ^ 0x80; });
}
