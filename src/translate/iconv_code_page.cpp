/*
 * Converts single characters between one code page and Unicode through three iconv descriptors
 * that stay open as long as the object: to Unicode, back exactly, and back with transliteration.
 * Decoding joins the four bytes iconv returns into one character; encoding splits a character into
 * four bytes and accepts a result of exactly one byte. The search for the nearest byte tries the
 * exact descriptor first and compares a transliterated result with the code page's question mark,
 * worked out once at construction. Even const calls change a descriptor's conversion state, so one
 * object must not serve two threads at once.
 */
#include "translate/iconv_code_page.h"

#include <stdexcept>

namespace {

// The named byte order keeps iconv from writing a byte order mark, so one character is exactly
// four bytes.
constexpr char kUnicode[] = "UTF-32LE";

std::string Utf32(char32_t character) {
  std::string bytes(4, '\0');
  // Lowest byte first: U+20AC becomes AC 20 00 00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
  return bytes;
}

std::optional<unsigned char> SingleByte(const std::optional<std::string>& bytes) {
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return static_cast<unsigned char>((*bytes)[0]);
}

}  // namespace

CodePage::Converter::Converter(const std::string& to,
                               const std::string& from,
                               const std::string& codePage)
    : handle_(iconv_open(to.c_str(), from.c_str())) {
  if (handle_ == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv does not know the code page " + codePage);
  }
}

CodePage::Converter::~Converter() { iconv_close(handle_); }

std::optional<std::string> CodePage::Converter::Convert(const std::string& input) const {
  // Puts the descriptor back in its initial state, so that an earlier refused input cannot affect
  // this one.
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);
  std::string in = input;
  char output[64];
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = output;
  size_t outLeft = sizeof output;
  // The second call writes out what a stateful encoding still holds back.
  if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
      iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(output, outPtr);
}

// placeholder_ calls Encode, so it must stay declared after encode_: members are built in the
// order of their declaration.
CodePage::CodePage(const std::string& name)
    : decode_(kUnicode, name, name),
      encode_(name, kUnicode, name),
      transliterate_(name + "//TRANSLIT", kUnicode, name),
      placeholder_(Encode(U'?')) {}

std::optional<char32_t> CodePage::Decode(unsigned char byte) const {
  std::optional<std::string> unicode = decode_.Convert(std::string(1, static_cast<char>(byte)));
  if (!unicode || unicode->size() != 4) return std::nullopt;
  char32_t character = 0;
  for (int i = 3; i >= 0; --i) {
    character = (character << 8) | static_cast<unsigned char>((*unicode)[i]);
  }
  return character;
}

std::optional<unsigned char> CodePage::Encode(char32_t character) const {
  return SingleByte(encode_.Convert(Utf32(character)));
}

std::optional<unsigned char> CodePage::EncodeNearest(char32_t character) const {
  if (std::optional<unsigned char> exact = Encode(character)) return exact;
  std::optional<unsigned char> nearest = SingleByte(transliterate_.Convert(Utf32(character)));
  // A real question mark has already returned as exact. Two empty values compare equal too, and
  // also give nothing.
  if (nearest == placeholder_) return std::nullopt;
  return nearest;
}
