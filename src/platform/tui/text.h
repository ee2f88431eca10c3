// Conversions between the byte texts of the program and the wide text curses draws.
#pragma once

#include <string>
#include <string_view>

// The glyph a console cell shows: its Unicode character, or U+FFFD for the control codes
// (0x7F and the five bytes Windows-1252 leaves undefined), which have no glyph.
wchar_t DisplayChar(unsigned char byte);
std::wstring WideFromWindows1252(std::string_view bytes);
// File names and the help text are UTF-8; a malformed byte shows as U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view text);
