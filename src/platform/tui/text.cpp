/*
 * Converts between the program's byte strings and wide strings with one wchar_t per character, and
 * wraps wide text into lines. Control characters and undecodable bytes become the replacement
 * glyph on the way to wide text, so curses gets no control codes from these conversions. Wrapping
 * counts characters, not screen columns.
 */
#include "platform/tui/text.h"

#include <algorithm>

#include "platform/windows1252.h"

wchar_t DisplayChar(unsigned char byte) {
  char32_t character = Windows1252ToUnicode(byte);
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return kNoGlyph;
  return static_cast<wchar_t>(character);
}

std::wstring WideFromWindows1252(std::string_view bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  for (char byte : bytes) wide += DisplayChar(static_cast<unsigned char>(byte));
  return wide;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring wide;
  size_t pos = 0;
  while (pos < utf8.size()) {
    std::optional<char32_t> character = ReadUtf8(utf8, pos);
    if (!character) {
      // ReadUtf8 leaves the position alone on failure; without this step the loop would never end.
      ++pos;
      wide += kNoGlyph;
    } else if (*character < 0x20 || (*character >= 0x7F && *character < 0xA0)) {
      wide += kNoGlyph;
    } else {
      wide += static_cast<wchar_t>(*character);
    }
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string utf8;
  for (wchar_t character : text) AppendUtf8(utf8, static_cast<char32_t>(character));
  return utf8;
}

std::vector<std::wstring> WordWrap(const std::wstring& text, int width) {
  width = std::max(1, width);
  std::vector<std::wstring> lines;
  size_t start = 0;
  // The comparison includes the end, so empty text gives one empty line and a final line break
  // gives an empty last line.
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring paragraph = text.substr(start, end - start);
    do {
      if (static_cast<int>(paragraph.size()) <= width) {
        lines.push_back(paragraph);
        break;
      }
      // The blank may sit just past the width because it is dropped: at width 5, "hello world" is
      // cut at index 5 into "hello" and "world".
      size_t cut = paragraph.rfind(L' ', static_cast<size_t>(width));
      // With no blank, or only a leading one, the cut falls at the full width.
      if (cut == std::wstring::npos || cut == 0) cut = static_cast<size_t>(width);
      lines.push_back(paragraph.substr(0, cut));
      paragraph.erase(0, cut);
      if (!paragraph.empty() && paragraph.front() == L' ') paragraph.erase(0, 1);
    } while (!paragraph.empty());
    start = end + 1;
  }
  return lines;
}
