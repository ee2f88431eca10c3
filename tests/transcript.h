// A replay transcript read back: its screens with cursor and rows, its box texts, and the
// matchers the tests look for lines with.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "replay_harness.h"

// One `show`: the cursor, the rows from row 1, and the box texts seen since the show before it.
struct Screen {
  std::string cursor;  // "C R"
  std::vector<std::string> rows;
  std::vector<std::string> boxesBefore;

  // Row `row` counted from 1; a row past the last written one is blank.
  std::string Row(size_t row) const;
  // The rows from row `first` on.
  std::vector<std::string> RowsFrom(size_t first) const;
};

struct Transcript {
  std::vector<Screen> screens;
  std::vector<std::string> boxes;  // every box text, unescaped, in order

  // The last screen; a blank screen when there is none.
  Screen Last() const;
};

Transcript ReadTranscript(const std::string& transcript);

// A run of a script and its transcript, read.
struct Replayed : Transcript {
  ReplayResult result;
};

Replayed ReplayAndRead(const TempDir& dir,
                       const std::string& script,
                       const std::map<std::string, std::string>& environment = {});

// The last screen of a transcript; a blank screen when it has none.
Screen LastScreen(const std::string& transcript);

// The first screen block as written, from "screen" to "end screen"; empty when there is none.
std::string FirstScreen(const std::string& transcript);

bool Has(const std::string& text, const std::string& part);

// Whether `lines` stand in the transcript as whole lines; the last line end may be left out.
bool HasLines(const std::string& transcript, const std::string& lines);

// Whether a box field (caption or text) reads `text` exactly, as the transcript writes it.
bool HasBox(const std::string& transcript, const std::string& text);

// How often `part` stands in `text`, overlaps counted.
int Count(const std::string& text, const std::string& part);
