// Windows-1252 characters and their Unicode and UTF-8 forms: the console holds Windows-1252
// bytes, the terminal and the replay transcript speak UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character of a byte. The five bytes the set leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 controls of the same value, so that every byte has a character and
// the mapping goes both ways.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte of a character, or nothing when Windows-1252 lacks it.
std::optional<unsigned char> UnicodeToWindows1252(char32_t character);

void AppendUtf8(std::string& out, char32_t character);

// The Windows-1252 bytes of `bytes` as UTF-8 text.
std::string Windows1252ToUtf8(std::string_view bytes);

// Reads one UTF-8 character at `pos` and moves past it; nothing when the bytes there are not
// well-formed UTF-8 (pos is then left as it was).
std::optional<char32_t> ReadUtf8(std::string_view text, size_t& pos);
