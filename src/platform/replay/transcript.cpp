/*
 * Writes transcript lines to standard output and formats the texts in them. Quoted and PathText
 * escape control bytes, so a CR or LF in a text cannot break its line in two.
 */
#include "platform/replay/transcript.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/windows1252.h"

namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
  // Backslash, x, two digits and the final NUL make five.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void TranscriptLine(std::string_view line) {
  // A closed pipe must fail the write below, not end the program unseen.
  [[maybe_unused]] static const auto previous = std::signal(SIGPIPE, SIG_IGN);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // ferror also catches a failure of the writes above that left nothing for fflush to flush.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  // A run whose transcript is lost must not look like a success.
  std::fprintf(stderr, "tessaro-replay: cannot write the transcript: %s\n", std::strerror(errno));
  // Ends without exit handlers or another flush of the stream that just failed.
  std::_Exit(kTranscriptLostStatus);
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
