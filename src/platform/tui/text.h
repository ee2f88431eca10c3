// Conversions between the byte texts of the program and the wide text curses draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What stands for a character that has no glyph.
constexpr wchar_t kNoGlyph = 0xFFFD;

// The glyph a console cell shows: its Unicode character, or U+FFFD for the control codes
// (0x7F and the five bytes Windows-1252 leaves undefined), which have no glyph.
wchar_t DisplayChar(unsigned char byte);
std::wstring WideFromWindows1252(std::string_view bytes);
// File names and the help text are UTF-8; a malformed byte shows as U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view text);

// Greedy word wrap at blanks; a line break starts a new line; a word longer than the width is
// cut.
std::vector<std::wstring> WordWrap(const std::wstring& text, int width);
