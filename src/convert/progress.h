// What a conversion shows while it runs: the output file's name, the record number rewritten
// at one place, and the question after Esc.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

// The number reaches the console when it is next used (ConsoleDeferWrite): a redraw, a box,
// a script's `show`, any other output. Only the digits that changed since are written again;
// the cells and the cursor end as after writing the whole number.
struct Progress {
  int column = 0;
  int row = 0;
  std::array<char, 20> shown{};  // the digits the console shows
  int length = 0;        // of `shown`; 0: the cells are blank, the next number is written whole
  int64_t number = 0;    // the number to show
  bool waiting = false;  // its write is deferred

  ~Progress();
};

// "Create File: " two rows above the number, "Write Record-No.:" in its row, from column 5;
// the next number is written whole.
void ShowProgressLabels(Progress& progress, const std::string& outputFileName);

// Creates outputFileName in sharedText, starts its tally and shows the labels on a clear console.
void CreateOutputFile(Progress& progress);

void ShowProgress(Progress& progress, int64_t number);

// True when the user pressed Esc and asks to stop; any other key is dropped. On No the labels
// are shown again.
bool StopRequested(Progress& progress, const std::string& outputFileName);

// StopRequested once ConsoleKeyPressed has said that a key is waiting.
bool StopAsked(Progress& progress, const std::string& outputFileName);

// Runs `convert` while the status line shows "Converting INPUT to OUTPUT" and how much of
// `input` is read, `inputSize` bytes in all; what `convert` returns.
bool ConvertWithRunProgress(const std::string& inputName,
                            const ByteFile& input,
                            int64_t inputSize,
                            const std::function<bool()>& convert);
