/*
 * Draws a conversion's labels and record number on the console and asks about stopping after Esc.
 * ShowProgress just stores the number and defers one WriteDigits, which later writes the newest
 * number over the digits shown. Drawing the labels resets those digits.
 */
#include "convert/progress.h"

#include <charconv>
#include <string_view>

#include "convert/output_tally.h"
#include "platform/console_model.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/run_report.h"
#include "session/status_figures.h"

void ShowProgressLabels(Progress& progress, const std::string& outputFileName) {
  ConsoleGoto(5, progress.row - 2);
  ConsoleWrite("Create File: ");
  ConsoleWrite(ShownName(outputFileName));
  ConsoleGoto(5, progress.row);
  ConsoleWrite("Write Record-No.:");
  // Once any digits still waiting are written: the next number is written whole.
  progress.length = 0;
}

namespace {

// Counting up changes only the last digits: those from the first that differs from what the
// console shows are written.
void WriteDigits(void* context) {
  auto& progress = *static_cast<Progress*>(context);
  if (!progress.waiting) return;
  progress.waiting = false;
  std::array<char, 20> digits;
  const auto length = static_cast<int>(
      std::to_chars(digits.data(), digits.data() + 20, progress.number).ptr - digits.data());
  int from = 0;
  // From 129 to 130 the first digit matches, so only 30 is written; from 99 to 100 the lengths
  // differ and all three digits are.
  if (length == progress.length) {
    while (from < length && digits[from] == progress.shown[from]) ++from;
  }
  ConsoleGoto(progress.column + from, progress.row);
  ConsoleWrite(std::string_view(digits.data() + from, static_cast<size_t>(length - from)));
  progress.shown = digits;
  progress.length = length;
}

}  // namespace

Progress::~Progress() {
  // The deferred write holds a pointer to this object, so it has to run before the object is gone.
  if (waiting) ConsoleRunDeferredWrite();
}

void CreateOutputFile(Progress& progress) {
  TextCreate(app.sharedText, app.outputFileName);
  StartOutputTally(app.outputFileName);
  ConsoleClear();
  ShowProgressLabels(progress, app.outputFileName);
}

void ShowProgress(Progress& progress, int64_t number) {
  progress.number = number;
  // The write already deferred reads the number when it runs, so it picks up this newer one.
  if (progress.waiting) return;
  progress.waiting = true;
  ConsoleDeferWrite(WriteDigits, &progress);
}

bool StopRequested(Progress& progress, const std::string& outputFileName) {
  return ConsoleKeyPressed() && StopAsked(progress, outputFileName);
}

bool StopAsked(Progress& progress, const std::string& outputFileName) {
  if (ConsoleReadKey() != kKeyEscape) return false;
  MessageBeep(4);
  ConsoleClear();
  // Any answer but No stops the run. The clear above wiped the labels, so No draws them again.
  if (MessageBox("You want STOP converting?", "CHECK", MB_YESNO) != IDNO) return true;
  ShowProgressLabels(progress, outputFileName);
  return false;
}

bool ConvertWithRunProgress(const std::string& inputName,
                            const ByteFile& input,
                            int64_t inputSize,
                            const std::function<bool()>& convert) {
  RunProgress progress(
      "Converting " + ShownFileName(inputName) + " to " + ShownFileName(app.outputFileName),
      [&input] { return input.position; },
      inputSize);
  return convert();
}
