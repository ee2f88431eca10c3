// The fast paths of the long runs against plain byte-by-byte loops written here: the same
// figures and bytes for inputs at the edges (a line across a read block, NUL and Ctrl+Z bytes,
// lone CR and LF, a last line without its end, lines longer than a record buffer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_harness.h"

namespace {

constexpr size_t kLongestLine = 1999;
constexpr size_t kBlock = 64 * 1024;

struct LineFigures {
  size_t longest = 0;
  size_t count = 0;
};

bool IsUnixText(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size() && i < 2000; ++i) {
    if (bytes[i] == '\r') return false;
    if (bytes[i] == '\n') return true;
  }
  return false;
}

// A line ends at CR (and one LF after it is skipped) or, in a Unix text, at LF; Ctrl+Z ends
// the text; a line counts up to its first NUL and at most kLongestLine bytes. The longest
// starts as the record the first line feed ends.
LineFigures ScanLines(const std::string& bytes) {
  const char lineEnd = IsUnixText(bytes) ? '\n' : '\r';
  LineFigures figures;
  figures.longest = bytes.find('\n') + 1;
  size_t at = 0;
  while (at < bytes.size() && bytes[at] != '\x1A') {
    size_t length = 0;
    bool cut = false;
    for (; at < bytes.size() && bytes[at] != lineEnd && bytes[at] != '\x1A'; ++at) {
      if (bytes[at] == '\0' || length == kLongestLine) cut = true;
      if (!cut) ++length;
    }
    if (at < bytes.size() && bytes[at] == lineEnd) {
      ++at;
      if (lineEnd == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    }
    figures.longest = std::max(figures.longest, length);
    ++figures.count;
  }
  return figures;
}

std::string Lines(size_t count, size_t length, const std::string& end) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += std::string(length, char('a' + i % 26)) + end;
  return bytes;
}

std::string RowAfter(const std::string& transcript, const std::string& label) {
  size_t at = transcript.find("|" + label);
  if (at == std::string::npos) return "";
  at += label.size() + 1;
  return transcript.substr(at, transcript.find('\n', at) - at);
}

TEST(HotPaths, LineScanCountsAsTheReadLoop) {
  std::string acrossBlock = Lines(kBlock / 80, 78, "\r\n") + std::string(300, 'x') + "\r\nend\r\n";
  std::string nulInLines = std::string("ab\0cd\r\n", 7) + Lines(3, 10, "\r\n") +
                           std::string("\0\0\0\r\n", 5) + Lines(kBlock / 12, 10, "\r\n");
  nulInLines[kBlock - 3] = '\0';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CR LF lines", Lines(40, 20, "\r\n")},
      {"a line across the read block", acrossBlock},
      {"NUL bytes cut what a line counts", nulInLines},
      {"NUL bytes across blocks", Lines(2000, 50, std::string("\0x\r\n", 4))},
      {"Ctrl+Z ends the text", Lines(5, 8, "\r\n") + "\x1A" + Lines(5, 30, "\r\n")},
      {"Ctrl+Z inside a line",
       "abc\r\nde\x1A"
       "fgh\r\n"},
      {"Ctrl+Z past the first block", Lines(kBlock / 10 + 5, 8, "\r\n") + "\x1Azz\r\n"},
      {"lone CR", "ab\rcd\re\r\n"},
      {"a bare LF in a DOS line is data", "ab\r\ncd\nef\r\n"},
      {"Unix lines", Lines(100, 33, "\n")},
      {"Unix lines keep a CR", "abc\ndef\r\ng\n"},
      {"a last line without its end", Lines(3, 12, "\r\n") + "tail"},
      {"lines longer than a record buffer",
       "x\r\n" + Lines(3, 4500, "\r\n") + Lines(2, 1999, "\r\n")},
      {"a long Unix line across blocks", "x\n" + Lines(1, 70000, "\n") + "z\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    dir.Write("customer.con", "");
    dir.Write("data.dat", bytes);
    ReplayResult run =
        RunReplay(dir.path(), "menu 405\nyes\nmenu 105\nfile data.dat\nok\nshow\nok\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    LineFigures expected = ScanLines(bytes);
    EXPECT_EQ(RowAfter(run.transcript, " max. RecLength:"), std::to_string(expected.longest));
    EXPECT_EQ(RowAfter(run.transcript, " Rec_Amount    :"), std::to_string(expected.count));
  }
}

}  // namespace
