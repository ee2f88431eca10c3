#include "platform/replay/transcript.h"

#include <cstdio>

#include "platform/windows1252.h"

namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void TranscriptLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (IsControl(byte)) {
      AppendHexEscape(out, byte);
    } else {
      AppendUtf8(out, Windows1252ToUnicode(byte));
    }
  }
  return out + "\"";
}

std::string PathText(std::string_view path) {
  std::string out;
  for (char c : path) {
    auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      AppendHexEscape(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}
