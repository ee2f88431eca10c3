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

// The characters of an iconv code page. A byte the code page leaves undefined stands for the
// character of its own number; NUL becomes a blank, so that it is trimmed like one.
Utf8Table MakeUtf8Table(const std::string& codePage);

// Each byte first through `table`: EBCDIC through its table to Windows-1252.
Utf8Table Utf8ThroughTable(const Utf8Table& target, const ByteTable& table);

// EBCDIC through the loaded ebcToAns table, then Windows-1252.
Utf8Table Utf8TableForEbcdic();

// The UTF-8 table of the character set FileTyp names: Windows-1252, the OEM code page, or EBCDIC
// through the loaded ebcToAns table.
Utf8Table Utf8TableForFileTyp();

// Appends the UTF-8 form of `bytes` to `text`.
void AppendUtf8(const Utf8Table& table, std::string_view bytes, std::string& text);
