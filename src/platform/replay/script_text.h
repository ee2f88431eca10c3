// The arguments of script actions: escapes, UTF-8 turned into Windows-1252, key names.
#pragma once

#include <string>
#include <string_view>

// The bytes of a text argument: escapes resolved, each UTF-8 character turned into its
// Windows-1252 byte. A fault is a script error on `line`.
std::string DecodeText(std::string_view raw, int line);

// The bytes of a path argument: escapes resolved, everything else kept as written, since
// file names on disk are UTF-8 bytes.
std::string DecodePath(std::string_view raw, int line);

// The key codes (one byte each) of a `keys` argument: text as for DecodeText, with the named
// keys <Enter>, <Esc>, <Backspace>, <Tab> and <NN> (decimal, 0 to 255).
std::string DecodeKeys(std::string_view raw, int line);
