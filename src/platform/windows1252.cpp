/*
 * Maps between Windows-1252 bytes, Unicode code points and UTF-8. Only the range 0x80 to 0x9F
 * needs a table; elsewhere byte and code point are equal. Decoding is strict and reports failure
 * without moving, which leaves it to the caller how to stand in for a bad byte. Names for display
 * go through both steps, from UTF-8 to code points and on to single bytes.
 */
#include "platform/windows1252.h"

#include <array>

#include "platform/platform.h"

namespace {

// 0x80 to 0x9F; the rest of the set equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// The inverse of Windows1252ToUnicode for every byte, the undefined ones included: U+20AC is found
// at index 0 and gives 0x80, and U+0081 gives 0x81. A character outside the set gives nullopt.
std::optional<unsigned char> UnicodeToWindows1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Expects a valid code point and picks the shortest form. U+20AC takes three bytes: 0xE0 | 2, 0x80
// | 0x02 and 0x80 | 0x2C, that is E2 82 AC.
void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
  return out;
}

// Moves `pos` past the character only on success. At the end of the text and on malformed input it
// stays put, so a caller that loops has to step on by itself.
std::optional<char32_t> ReadUtf8(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return text[pos++];
  size_t length;
  char32_t character;
  // The least value that needs this length; C0 80 decodes to 0, which is below 0x80, and is
  // refused.
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
  if (pos + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    character = (character << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not UTF-8.
  if (character < smallest || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;
  }
  pos += length;
  return character;
}

// The result has one byte per character: é becomes 0xE9, while a character outside Windows-1252
// and each undecodable byte become a question mark. The original name cannot be recovered from it,
// so it is fit for display only.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (size_t pos = 0; pos < name.size();) {
    std::optional<char32_t> character = ReadUtf8(name, pos);
    std::optional<unsigned char> byte;
    if (character) {
      byte = UnicodeToWindows1252(*character);
    } else {
      ++pos;
    }
    shown += byte ? static_cast<char>(*byte) : '?';
  }
  return shown;
}
