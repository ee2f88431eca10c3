// Typed names, patterns, topics and values count without the blanks around them.
#pragma once

#include <string_view>

template <typename Char>
std::basic_string_view<Char> TrimBlanksOf(std::basic_string_view<Char> text) {
  size_t start = text.find_first_not_of(Char(' '));
  if (start == text.npos) return {};
  return text.substr(start, text.find_last_not_of(Char(' ')) - start + 1);
}

// The text without its leading and trailing spaces; empty when it holds nothing else.
inline std::string_view TrimBlanks(std::string_view text) { return TrimBlanksOf(text); }
inline std::wstring_view TrimBlanks(std::wstring_view text) { return TrimBlanksOf(text); }
