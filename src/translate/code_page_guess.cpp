#include "translate/code_page_guess.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "translate/ebcdic_code_pages.h"
#include "translate/iconv_code_page.h"
#include "translate/language_words.h"

namespace {

// Below this share of plain text characters the sample is taken for data, not text.
constexpr double kTextThreshold = 0.8;

enum class Kind { Letter, Digit, Blank, Punctuation, Other };

bool IsLatinLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

Kind KindOf(char32_t c) {
  if (IsLatinLetter(c)) return Kind::Letter;
  if (c >= U'0' && c <= U'9') return Kind::Digit;
  // NUL pads fields like a blank; the line ends of EBCDIC (NL, LF) and of ASCII separate too.
  if (c == U' ' || c == 0 || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x85) {
    return Kind::Blank;
  }
  if (std::u32string_view(U".,;:!?'\"()-/&%+*=#@$£€_<>").find(c) != std::u32string_view::npos) {
    return Kind::Punctuation;
  }
  return Kind::Other;
}

char32_t Lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

std::unordered_set<std::u32string_view> WordSet(std::u32string_view words) {
  std::unordered_set<std::u32string_view> set;
  while (!words.empty()) {
    size_t blank = words.find(U' ');
    set.insert(words.substr(0, blank));
    words = blank == std::u32string_view::npos ? U"" : words.substr(blank + 1);
  }
  return set;
}

struct Measure {
  double text = 0;   // share of characters that fit text of the language
  double words = 0;  // share of words that are frequent words of the language
};

Measure MeasureText(const std::u32string& decoded, const Language& language) {
  const std::unordered_set<std::u32string_view> words = WordSet(language.words);
  int good = 0;
  int bad = 0;
  int wordCount = 0;
  int wordHits = 0;
  std::u32string word;
  auto endWord = [&] {
    if (word.empty()) return;
    ++wordCount;
    if (words.contains(word)) ++wordHits;
    word.clear();
  };
  for (size_t i = 0; i < decoded.size(); ++i) {
    const char32_t c = decoded[i];
    const Kind kind = KindOf(c);
    if (kind == Kind::Letter) {
      // A national letter of another language marks a mix of code pages.
      if (c >= 0x80 && language.letters.find(c) == std::u32string_view::npos) {
        ++bad;
      } else {
        ++good;
      }
      word += Lower(c);
      continue;
    }
    endWord();
    if (kind != Kind::Other) {
      ++good;
      continue;
    }
    ++bad;
    // A symbol between two letters stands where the word has a letter of another page.
    bool inWord = i > 0 && i + 1 < decoded.size() && KindOf(decoded[i - 1]) == Kind::Letter &&
                  KindOf(decoded[i + 1]) == Kind::Letter;
    if (inWord) ++bad;
  }
  endWord();
  Measure measure;
  if (!decoded.empty()) measure.text = std::max(0.0, double(good - bad) / double(decoded.size()));
  if (wordCount > 0) measure.words = double(wordHits) / wordCount;
  return measure;
}

std::u32string Decode(const CodePage& codePage, std::string_view sample) {
  std::array<char32_t, 256> characters;
  for (int byte = 0; byte < 256; ++byte) {
    std::optional<char32_t> c = codePage.Decode(static_cast<unsigned char>(byte));
    characters[byte] = c ? *c : 0xFFFD;
  }
  std::u32string decoded;
  decoded.reserve(sample.size());
  for (char byte : sample) decoded += characters[static_cast<unsigned char>(byte)];
  return decoded;
}

// The languages of the national pages, each once.
std::vector<std::string_view> NationalLanguages() {
  std::vector<std::string_view> languages;
  for (const EbcdicCodePage& page : EbcdicCodePages()) {
    const std::string_view language = page.language;
    if (!language.empty() && std::ranges::find(languages, language) == languages.end()) {
      languages.push_back(language);
    }
  }
  return languages;
}

}  // namespace

CodePageGuess GuessCodePage(std::string_view sample) {
  CodePageGuess guess;
  double bestText = 0;
  for (const EbcdicCodePage& page : EbcdicCodePages()) {
    const std::u32string decoded = Decode(CodePage(page.name), sample);
    // A page of no one language serves each of them: it scores as text of the language that
    // fits best, so that it can win over a national page that misreads the national letters.
    const std::vector<std::string_view> languages =
        *page.language ? std::vector<std::string_view>{page.language} : NationalLanguages();
    double score = 0;
    for (std::string_view language : languages) {
      const Measure measure = MeasureText(decoded, LanguageOf(language));
      bestText = std::max(bestText, measure.text);
      // Frequent words make up a third of running text or more: that share counts in full.
      score = std::max(score, 0.7 * measure.text + 0.3 * std::min(1.0, 3 * measure.words));
    }
    guess.ranked.push_back({page.name, static_cast<int>(100 * score + 0.5)});
  }
  std::stable_sort(
      guess.ranked.begin(), guess.ranked.end(), [](const CodePageScore& a, const CodePageScore& b) {
        return a.score > b.score;
      });
  guess.text = bestText >= kTextThreshold;
  return guess;
}
