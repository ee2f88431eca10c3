// The Windows-1252 mapping shared by the terminal and the replay, checked against iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "platform/windows1252.h"

namespace {

// iconv's character for a Windows-1252 byte; nothing for the bytes the set leaves undefined.
std::optional<char32_t> IconvCharacter(unsigned char byte) {
  iconv_t convert = iconv_open("UTF-32LE", "WINDOWS-1252");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inPointer = in;
  char* outPointer = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = 4;
  size_t done = iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(convert);
  if (done == static_cast<size_t>(-1)) return std::nullopt;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(Windows1252, AgreesWithIconvAndGoesBothWays) {
  for (int byte = 0; byte < 256; ++byte) {
    auto b = static_cast<unsigned char>(byte);
    char32_t character = Windows1252ToUnicode(b);
    std::optional<char32_t> expected = IconvCharacter(b);
    // The undefined bytes stand for the C1 controls of the same value.
    EXPECT_EQ(character, expected.value_or(b)) << byte;
    EXPECT_EQ(UnicodeToWindows1252(character), b) << byte;
  }
  EXPECT_EQ(UnicodeToWindows1252(0x0080), std::nullopt);  // the byte 0x80 is the euro sign
  EXPECT_EQ(UnicodeToWindows1252(0x03A9), std::nullopt);
  EXPECT_EQ(Windows1252ToUtf8("\x80\xe9 "), "€é ");
}

TEST(Windows1252, ReadUtf8TakesOnlyWellFormedCharacters) {
  const struct {
    std::string text;
    std::optional<char32_t> character;
    size_t end;
  } cases[] = {
      {"a", U'a', 1},
      {"é", U'é', 2},
      {"€", U'€', 3},
      {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xc3", std::nullopt, 0},              // cut short
      {"\xc3(", std::nullopt, 0},             // no continuation byte
      {"\xc0\x80", std::nullopt, 0},          // overlong
      {"\xed\xa0\x80", std::nullopt, 0},      // surrogate
      {"\xf4\x90\x80\x80", std::nullopt, 0},  // past U+10FFFF
      {"\x80", std::nullopt, 0},              // continuation byte first
  };
  for (const auto& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(ReadUtf8(c.text, pos), c.character) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

}  // namespace
