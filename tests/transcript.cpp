/*
 * Turns the text a replay prints into screens and box texts that tests can compare, and offers
 * plain substring checks on the raw text. ReadTranscript is the one parser, and both ReplayAndRead
 * and LastScreen go through it. The other helpers search the string directly, so they see box
 * texts still escaped.
 */
#include "transcript.h"

#include <sstream>

namespace {

// The second quoted field of a `box "CAPTION" "TEXT" ...` line, unescaped.
std::string BoxText(const std::string& line) {
  // Index 5 lies just past the caption's opening quote, so the inner find gives its closing quote
  // and the outer one the quote that opens the text.
  size_t at = line.find('"', line.find('"', 5) + 1) + 1;
  std::string text;
  for (; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      text += line[at];
    } else if (line[++at] == 'x') {
      text += static_cast<char>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
      // Stops on the second hex digit, as the loop's own step passes it: \x41 gives one 'A'.
      at += 2;
    } else {
      text += line[at];
    }
  }
  return text;
}

}  // namespace

std::string Screen::Row(size_t row) const { return row <= rows.size() ? rows[row - 1] : ""; }

std::vector<std::string> Screen::RowsFrom(size_t first) const {
  // Without this, a start beyond the end would build an invalid range.
  if (rows.size() < first) return {};
  return {rows.begin() + static_cast<long>(first) - 1, rows.end()};
}

Transcript ReadTranscript(const std::string& transcript) {
  Transcript read;
  std::istringstream lines(transcript);
  std::vector<std::string> pending;
  Screen* screen = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (screen) {
      if (line == "end screen") {
        screen = nullptr;
      } else if (line.rfind("cursor ", 0) == 0) {
        screen->cursor = line.substr(7);
      } else if (line.rfind('|', 0) == 0) {
        screen->rows.push_back(line.substr(1));
      }
    } else if (line == "screen") {
      // Boxes seen since the last screen move into this one; those after the final screen stay in
      // `boxes` alone.
      read.screens.push_back({{}, {}, pending});
      pending.clear();
      // The pointer stays valid because no screen is added until "end screen" clears it.
      screen = &read.screens.back();
    } else if (line.rfind("box ", 0) == 0) {
      pending.push_back(BoxText(line));
      read.boxes.push_back(pending.back());
    }
  }
  return read;
}

Screen Transcript::Last() const { return screens.empty() ? Screen{} : screens.back(); }

Replayed ReplayAndRead(const TempDir& dir,
                       const std::string& script,
                       const std::map<std::string, std::string>& environment) {
  ReplayResult result = RunReplay(dir.path(), script, environment);
  return {ReadTranscript(result.transcript), result};
}

Screen LastScreen(const std::string& transcript) { return ReadTranscript(transcript).Last(); }

std::string FirstScreen(const std::string& transcript) {
  size_t start = transcript.find("screen\n");
  if (start == std::string::npos) return "";
  size_t end = transcript.find("end screen\n", start);
  if (end == std::string::npos) return "";
  // 11 is the length of "end screen" with its line feed.
  return transcript.substr(start, end + 11 - start);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool HasLines(const std::string& transcript, const std::string& lines) {
  return Has(transcript, lines.ends_with('\n') ? lines : lines + "\n");
}

bool HasBox(const std::string& transcript, const std::string& text) {
  return Has(transcript, "\"" + text + "\"");
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // Stepping by one counts overlaps: "aa" stands twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}
