// Which EBCDIC code page a sample of bytes is most likely text in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CodePageScore {
  std::string name;
  int score = 0;  // 0 to 100
};

struct CodePageGuess {
  bool text = false;                  // false: the sample is no text in any code page
  std::vector<CodePageScore> ranked;  // best first; equal scores in menu order
};

// Each code page scores how much of the decoded sample is letters, digits, blanks and
// punctuation where text has them, and how much of it is words of the page's language,
// whose national letters are all of that language; a page of no one language (IBM500) scores
// as text of the language that fits it best.
CodePageGuess GuessCodePage(std::string_view sample);
