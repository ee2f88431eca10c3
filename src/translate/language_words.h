// What text of a language holds: its most frequent words and the letters beyond a to z it
// writes.
#pragma once

#include <string_view>

struct Language {
  std::string_view code;        // ISO 639-1; "" for a page of no one language
  std::u32string_view letters;  // lower and upper case
  std::u32string_view words;    // lower case, separated by blanks
};

// The language of `code`; for "" every Latin-1 letter and no words.
const Language& LanguageOf(std::string_view code);
