// Decoding the bytes of a character set into UTF-8, one table lookup per byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

// EBCDIC through the loaded ebcToAns table, then Windows-1252.
Utf8Table Utf8TableForEbcdic();

// The UTF-8 table of the character set FileTyp names: Windows-1252, the OEM code page, or EBCDIC
// through the loaded ebcToAns table.
Utf8Table Utf8TableForFileTyp();

// Appends the UTF-8 form of `bytes` to `text`.
void AppendUtf8(const Utf8Table& table, std::string_view bytes, std::string& text);
