/*
 * Decodes the argument part of a script line into bytes. Decode does the shared work, resolving
 * escapes and, if asked, turning UTF-8 into Windows-1252; it marks each byte as escaped or not.
 * DecodeText and DecodePath drop the marks through Plain, while DecodeKeys uses them to tell a <
 * that opens a key name from a literal one. Faults end the program through ScriptError.
 */
#include "platform/replay/script_text.h"

#include <optional>
#include <vector>

#include "platform/replay/script_error.h"
#include "platform/windows1252.h"

namespace {

// One byte of a decoded argument; an escaped byte never starts a key name.
struct ArgumentByte {
  unsigned char byte;
  bool escaped;
};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Resolves the escape at raw[pos] (a backslash) and moves past it.
unsigned char Escape(std::string_view raw, size_t& pos, int line) {
  if (pos + 1 >= raw.size()) ScriptError(line, "a backslash ends the line (write \\\\ for one)");
  char kind = raw[pos + 1];
  // Moves past the backslash and its letter at once; \x moves two further after its digits are
  // checked.
  pos += 2;
  switch (kind) {
    case '\\':
      return '\\';
    case 's':
      return ' ';
    case 't':
      return '\t';
    case 'x': {
      // The bounds are checked first, so a line ending in \x4 is refused rather than read past its
      // end.
      std::optional<int> high = pos < raw.size() ? HexDigit(raw[pos]) : std::nullopt;
      std::optional<int> low = pos + 1 < raw.size() ? HexDigit(raw[pos + 1]) : std::nullopt;
      if (!high || !low) ScriptError(line, "\\x needs two hexadecimal digits");
      pos += 2;
      // \x41 gives 4 * 16 + 1 = 65. The byte is taken as it is, without Windows-1252 conversion.
      return static_cast<unsigned char>(*high * 16 + *low);
    }
  }
  // Only a visible ASCII character is quoted in the message; a control byte or part of a UTF-8
  // character is not.
  if (kind > ' ' && kind < 0x7F) ScriptError(line, std::string("unknown escape \\") + kind);
  ScriptError(line, "unknown escape after a backslash");
}

std::vector<ArgumentByte> Decode(std::string_view raw, bool toWindows1252, int line) {
  std::vector<ArgumentByte> bytes;
  size_t pos = 0;
  while (pos < raw.size()) {
    if (raw[pos] == '\\') {
      bytes.push_back({Escape(raw, pos, line), true});
    } else if (!toWindows1252) {
      bytes.push_back({static_cast<unsigned char>(raw[pos++]), false});
    } else {
      std::optional<char32_t> character = ReadUtf8(raw, pos);
      if (!character) ScriptError(line, "the text is not UTF-8");
      std::optional<unsigned char> byte = UnicodeToWindows1252(*character);
      if (!byte) {
        std::string name;
        AppendUtf8(name, *character);
        ScriptError(line, "Windows-1252 has no character " + name);
      }
      bytes.push_back({*byte, false});
    }
  }
  return bytes;
}

std::string Plain(const std::vector<ArgumentByte>& bytes) {
  std::string text;
  for (ArgumentByte b : bytes) text += static_cast<char>(b.byte);
  return text;
}

unsigned char NamedKey(const std::string& name, int line) {
  if (name == "Enter") return 13;
  if (name == "Esc") return 27;
  if (name == "Backspace") return 8;
  if (name == "Tab") return 9;
  // Three digits at most keep std::stoi within range; 256 to 999 then fail the test for 255. <065>
  // gives 65.
  bool digits = !name.empty() && name.size() <= 3;
  for (char c : name) digits = digits && c >= '0' && c <= '9';
  if (digits && std::stoi(name) <= 255) return static_cast<unsigned char>(std::stoi(name));
  ScriptError(line, "unknown key <" + Windows1252ToUtf8(name) + ">");
}

}  // namespace

std::string DecodeText(std::string_view raw, int line) { return Plain(Decode(raw, true, line)); }

std::string DecodePath(std::string_view raw, int line) { return Plain(Decode(raw, false, line)); }

std::string DecodeKeys(std::string_view raw, int line) {
  std::vector<ArgumentByte> bytes = Decode(raw, true, line);
  std::string keys;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i].byte != '<' || bytes[i].escaped) {
      keys += static_cast<char>(bytes[i].byte);
      continue;
    }
    size_t end = i + 1;
    while (end < bytes.size() && (bytes[end].byte != '>' || bytes[end].escaped)) ++end;
    if (end == bytes.size()) ScriptError(line, "< without > (write \\x3C for a literal <)");
    std::string name;
    for (size_t j = i + 1; j < end; ++j) name += static_cast<char>(bytes[j].byte);
    keys += static_cast<char>(NamedKey(name, line));
    // Leaves i on the closing >, which the loop's ++i passes: a<Enter>\x3C gives 97, 13, 60.
    i = end;
  }
  return keys;
}
