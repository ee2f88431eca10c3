/*
 * Reads a PICTURE word in two steps: Symbols breaks it into letters with repeat counts, then
 * Alphanumeric or Numeric adds them up into a Picture. An unknown letter, a broken count or an
 * order that makes no sense gives no picture at all.
 */
#include "copybook/picture.h"

#include <cctype>
#include <vector>

namespace {

constexpr int kMaxRepeat = 9999;

struct Symbol {
  char kind;
  int count;
};

// X(20) becomes one symbol X with count 20.
std::optional<std::vector<Symbol>> Symbols(const std::string& text) {
  std::vector<Symbol> symbols;
  for (size_t i = 0; i < text.size();) {
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
    if (kind != 'X' && kind != 'A' && kind != '9' && kind != 'S' && kind != 'V' && kind != 'P') {
      return std::nullopt;
    }
    int count = 1;
    if (i < text.size() && text[i] == '(') {
      size_t close = text.find(')', i);
      if (close == std::string::npos || close == i + 1) return std::nullopt;
      count = 0;
      for (size_t j = i + 1; j < close; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return std::nullopt;
        count = count * 10 + (text[j] - '0');
        // Tested after every digit, so a long run of digits cannot overflow `count`.
        if (count > kMaxRepeat) return std::nullopt;
      }
      if (count == 0) return std::nullopt;
      i = close + 1;
    }
    symbols.push_back({kind, count});
  }
  return symbols;
}

// A 9 beside an X or A is just one more character: X9(3) has 4 characters. S, V and P have no
// place here.
std::optional<Picture> Alphanumeric(const std::vector<Symbol>& symbols) {
  Picture picture;
  for (const Symbol& symbol : symbols) {
    if (symbol.kind != 'X' && symbol.kind != 'A' && symbol.kind != '9') return std::nullopt;
    picture.characters += symbol.count;
  }
  return picture;
}

// P positions stand for zeros at one end of the digits: left of them the point is before the
// P's (PP99 is .0099), right of them after (99PP is 9900).
std::optional<Picture> Numeric(const std::vector<Symbol>& symbols) {
  Picture picture;
  picture.numeric = true;
  size_t i = 0;
  // Needs at least one symbol, which ParsePicture makes sure of. An S further on reaches the last
  // branch of the loop and is refused.
  if (symbols[0].kind == 'S') {
    if (symbols[0].count != 1) return std::nullopt;
    picture.isSigned = true;
    ++i;
  }
  bool point = false;
  int afterPoint = 0;  // 9 and P positions after V
  int leadingP = 0;
  int trailingP = 0;
  for (; i < symbols.size(); ++i) {
    const Symbol& symbol = symbols[i];
    if (symbol.kind == 'V') {
      if (point || symbol.count != 1) return std::nullopt;
      point = true;
    } else if (symbol.kind == '9') {
      // Digits must stand together, so 9P9 is refused.
      if (trailingP > 0) return std::nullopt;
      picture.digits += symbol.count;
      if (point) afterPoint += symbol.count;
    } else if (symbol.kind == 'P') {
      // Whether a 9 has been seen tells the two kinds of P apart.
      if (picture.digits == 0) {
        leadingP += symbol.count;
      } else {
        if (point) return std::nullopt;
        trailingP += symbol.count;
      }
      if (point) afterPoint += symbol.count;
    } else {
      return std::nullopt;
    }
  }
  if (picture.digits == 0) return std::nullopt;
  // PP99 and VPP99 both get scale 2 + 2 = 4. PPV99 counts only 2 positions after the point and is
  // refused.
  if (leadingP > 0) {
    // Only a V in front of the P's may stand with them.
    if (point && afterPoint != leadingP + picture.digits) return std::nullopt;
    picture.scale = leadingP + picture.digits;
  } else if (trailingP > 0) {
    // 99PP gets scale -2: the stored digits 12 mean 1200.
    picture.scale = -trailingP;
  } else {
    // Without P the scale is the number of 9s after V: S9(5)V99 has 7 digits and scale 2.
    picture.scale = afterPoint;
  }
  return picture;
}

}  // namespace

std::optional<Picture> ParsePicture(const std::string& text) {
  std::optional<std::vector<Symbol>> symbols = Symbols(text);
  if (!symbols || symbols->empty()) return std::nullopt;
  // A single X or A anywhere makes the whole picture alphanumeric, so all symbols are looked at
  // before choosing.
  for (const Symbol& symbol : *symbols) {
    if (symbol.kind == 'X' || symbol.kind == 'A') return Alphanumeric(*symbols);
  }
  return Numeric(*symbols);
}
