/*
 * Builds the escaped spelling of text, paths and keys for replay script lines. Text and keys share
 * one per-byte conversion from Windows-1252 to UTF-8, while a path keeps its bytes and gets
 * escapes only for backslashes and control bytes. Whole arguments then have a final blank made
 * visible.
 */
#include "platform/tui/script_line.h"

#include <cstdio>

#include "platform/windows1252.h"

namespace {

std::string HexEscape(unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  return escape;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Bytes Windows-1252 leaves undefined read as invisible C1 controls.
bool IsUndefined(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// A blank at the end of an argument is kept by the replay, but not by every editor.
std::string WithVisibleEnd(std::string text) {
  // Only the very last blank changes: a line ending in two blanks ends in one blank and \s.
  if (!text.empty() && text.back() == ' ') text.replace(text.size() - 1, 1, "\\s");
  return text;
}

std::string TextByte(unsigned char byte) {
  if (byte == '\\') return "\\\\";
  if (IsControl(byte) || IsUndefined(byte)) return HexEscape(byte);
  std::string utf8;
  AppendUtf8(utf8, Windows1252ToUnicode(byte));
  return utf8;
}

}  // namespace

std::string ScriptText(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += TextByte(static_cast<unsigned char>(c));
  return WithVisibleEnd(text);
}

std::string ScriptPath(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      text += "\\\\";
    } else if (IsControl(byte)) {
      text += HexEscape(byte);
    } else {
      text += c;
    }
  }
  return WithVisibleEnd(text);
}

// Named keys and the two characters with a special spelling come first; other control or undefined
// codes become their decimal number, so key 1 gives <1>.
std::string ScriptKey(unsigned char key) {
  switch (key) {
    case 13:
      return "<Enter>";
    case 27:
      return "<Esc>";
    case 8:
      return "<Backspace>";
    case 9:
      return "<Tab>";
    case '<':
      // A bare < would read as the start of a key name.
      return "\\x3C";
    case ' ':
      return "\\s";
  }
  if (IsControl(key) || IsUndefined(key)) return "<" + std::to_string(key) + ">";
  return TextByte(key);
}
