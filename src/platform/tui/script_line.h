// Arguments of replay script lines as the recorder writes them: each reads back as the very
// bytes it was made from.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 text (a typed line, a menu name) as UTF-8, with \\ for a backslash and \xHH
// for control bytes and the bytes the set leaves undefined.
std::string ScriptText(std::string_view bytes);

// A path as its own bytes (file names are UTF-8), with \\ and \xHH for control bytes.
std::string ScriptPath(std::string_view bytes);

// One key of a `keys` line: <Enter>, <Esc>, <Backspace>, <Tab>, <NN> for other control keys,
// \x3C for <, else the character as in ScriptText.
std::string ScriptKey(unsigned char key);
