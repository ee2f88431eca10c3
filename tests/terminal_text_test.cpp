// The terminal backend's text functions, without a terminal: word wrap, wide text, help text
// parsing and the file dialog's patterns.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/tui/file_listing.h"
#include "platform/tui/help_text.h"
#include "platform/tui/text.h"

namespace {

TEST(TerminalText, WordWrapBreaksAtBlanksAndCutsLongWords) {
  const struct {
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"a bc def", 4, {L"a bc", L"def"}},        // the blank at the break goes
      {L"abcdefgh", 3, {L"abc", L"def", L"gh"}},  // a word longer than the width is cut
      {L"ab\ncd", 10, {L"ab", L"cd"}},            // a line break starts a new line
      {L"ab\n\ncd", 10, {L"ab", L"", L"cd"}},     // an empty line stays
      {L"", 5, {L""}},
      {L"word next", 4, {L"word", L"next"}},  // a word that fills the line exactly
      {L"ab", 0, {L"a", L"b"}},               // a width below 1 counts as 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordWrap(c.text, c.width), c.lines) << std::string(c.text, c.text + wcslen(c.text));
  }
}

TEST(TerminalText, CellsAndNamesBecomeWideText) {
  EXPECT_EQ(WideFromWindows1252("A\x80\xE4"), L"A\u20AC\u00E4");
  EXPECT_EQ(DisplayChar('A'), L'A');
  for (unsigned char control : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(DisplayChar(control), kNoGlyph) << int(control);
  }
  EXPECT_EQ(WideFromUtf8("\xC3\xA4x"), L"\u00E4x");
  EXPECT_EQ(WideFromUtf8("a\xFF"), std::wstring(L"a") + kNoGlyph);
  EXPECT_EQ(Utf8FromWide(L"\u00E4\u20AC"), "\xC3\xA4\xE2\x82\xAC");
}

TEST(TerminalText, PatternsMatchWithoutRegardToCase) {
  const struct {
    const char* name;
    const char* patterns;
    bool matches;
  } cases[] = {
      {"DATA.TXT", "*.dat;*.txt", true},
      {"data.dat", "*.dat;*.txt", true},
      {"data.csv", "*.dat;*.txt", false},
      {"noext", "*.*", true},  // "*.*" is every name
      {"a.dat", " *.dat ; *.txt", true},
      {"ab.dat", "?.dat", false},
      {"a.dat", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPatterns(c.name, c.patterns), c.matches) << c.name << " " << c.patterns;
  }
  EXPECT_TRUE(HasWildcard("*.dat"));
  EXPECT_TRUE(HasWildcard("a?.dat"));
  EXPECT_FALSE(HasWildcard("a.dat"));
}

TEST(TerminalText, HelpHeadingsAreUnderlinedAndIndexLinesNameThem) {
  HelpText help =
      ParseHelpText("Index\n=====\n  Keys\nMore\n\nKeys\n----\n text\n not underlined\nKeys\n");
  ASSERT_EQ(help.lines.size(), 10u);
  std::vector<bool> headings(10, false);
  headings[0] = true;
  headings[5] = true;
  EXPECT_EQ(help.headings, headings);
  ASSERT_EQ(help.links.size(), 2u);
  EXPECT_EQ(help.links[0].line, 2);  // trimmed, "  Keys" names the heading
  EXPECT_EQ(help.links[0].target, 5);
  EXPECT_EQ(help.links[1].line, 9);
  EXPECT_EQ(help.links[1].target, 5);
}

}  // namespace
