#include "copybook/source_text.h"

#include <cctype>
#include <string_view>

#include "platform/text_lines.h"

namespace {

constexpr size_t kIndicatorColumn = 6;  // from 0
constexpr size_t kCodeEnd = 72;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

bool FitsFixedFormat(std::string_view line) {
  for (size_t i = 0; i < kIndicatorColumn && i < line.size(); ++i) {
    if (!IsBlank(line[i]) && !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  }
  if (line.size() <= kIndicatorColumn) return true;
  return std::string_view(" \t*/-Dd").find(line[kIndicatorColumn]) != std::string_view::npos;
}

// The code of one line; empty for a comment line.
std::string_view Code(std::string_view line, bool fixed) {
  std::string_view code = line;
  if (fixed) {
    if (line.size() <= kIndicatorColumn) return {};
    if (std::string_view("*/Dd").find(line[kIndicatorColumn]) != std::string_view::npos) {
      return {};
    }
    code = code.substr(kIndicatorColumn + 1, kCodeEnd - kIndicatorColumn - 1);
  } else {
    size_t first = code.find_first_not_of(" \t\f");
    if (first != std::string_view::npos && code[first] == '*') return {};
  }
  size_t comment = code.find("*>");
  return comment == std::string_view::npos ? code : code.substr(0, comment);
}

// A period, comma or semicolon ends a word when a blank or the line's end follows; a period
// inside a word (PIC 9.99) is part of it.
bool EndsWord(std::string_view code, size_t i) {
  return (code[i] == '.' || code[i] == ',' || code[i] == ';') &&
         (i + 1 == code.size() || IsBlank(code[i + 1]));
}

void AddWords(std::string_view code, int line, std::vector<Word>& words) {
  size_t i = 0;
  while (i < code.size()) {
    if (IsBlank(code[i])) {
      ++i;
    } else if (EndsWord(code, i)) {
      if (code[i] == '.') words.push_back({".", line, true});
      ++i;
    } else if (code[i] == '\'' || code[i] == '"') {
      // A literal runs to its closing quote (a doubled quote stays inside), else to the line's end.
      char quote = code[i];
      size_t end = i + 1;
      while (end < code.size()) {
        if (code[end] == quote && (end + 1 == code.size() || code[end + 1] != quote)) break;
        end += code[end] == quote ? 2 : 1;
      }
      end = end < code.size() ? end + 1 : code.size();
      words.push_back({std::string(code.substr(i, end - i)), line, false});
      i = end;
    } else {
      size_t end = i;
      while (end < code.size() && !IsBlank(code[end]) && !EndsWord(code, end)) ++end;
      words.push_back({std::string(code.substr(i, end - i)), line, false});
      i = end;
    }
  }
}

}  // namespace

std::vector<Word> CopybookWords(const std::string& text) {
  std::vector<std::string_view> lines = TextLines(text);
  bool fixed = true;
  for (std::string_view line : lines) fixed = fixed && FitsFixedFormat(line);
  std::vector<Word> words;
  for (size_t i = 0; i < lines.size(); ++i) {
    AddWords(Code(lines[i], fixed), static_cast<int>(i + 1), words);
  }
  return words;
}
