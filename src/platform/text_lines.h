// Texts read line by line: copybooks, scripts, the help file.
#pragma once

#include <string_view>
#include <vector>

// The lines of `text`, each without its LF or CR LF; a last line needs no line end, and a text
// that ends with one has no empty line after it.
std::vector<std::string_view> TextLines(std::string_view text);
