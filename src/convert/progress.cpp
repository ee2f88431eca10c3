#include "convert/progress.h"

#include <algorithm>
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

void WriteDigits(void* context) {
  auto& progress = *static_cast<Progress*>(context);
  if (progress.unwrittenFrom < 0) return;
  const char* digits = progress.digits.data();
  ConsoleGoto(progress.column + progress.unwrittenFrom, progress.row);
  ConsoleWrite(
      std::string_view(digits + progress.unwrittenFrom, progress.length - progress.unwrittenFrom));
  progress.unwrittenFrom = -1;
}

}  // namespace

Progress::~Progress() {
  if (unwrittenFrom >= 0) ConsoleRunDeferredWrite();
}

void CreateOutputFile(Progress& progress) {
  TextCreate(app.sharedText, app.outputFileName);
  StartOutputTally(app.outputFileName);
  ConsoleClear();
  ShowProgressLabels(progress, app.outputFileName);
}

void ShowProgress(Progress& progress, int64_t number) {
  char* digits = progress.digits.data();
  int from = 0;
  if (progress.length > 0 && number == progress.number + 1) {
    from = progress.length - 1;
    for (; from >= 0 && digits[from] == '9'; --from) digits[from] = '0';
    if (from >= 0) {
      ++digits[from];
    } else {
      progress.length = 0;
    }
  }
  if (progress.length == 0) {
    progress.length = static_cast<int>(std::to_chars(digits, digits + 20, number).ptr - digits);
    from = 0;
  }
  progress.number = number;
  // Waiting digits are written by the deferred write already asked for.
  if (progress.unwrittenFrom >= 0) {
    progress.unwrittenFrom = std::min(progress.unwrittenFrom, from);
    return;
  }
  progress.unwrittenFrom = from;
  ConsoleDeferWrite(WriteDigits, &progress);
}

bool StopRequested(Progress& progress, const std::string& outputFileName) {
  return ConsoleKeyPressed() && StopAsked(progress, outputFileName);
}

bool StopAsked(Progress& progress, const std::string& outputFileName) {
  if (ConsoleReadKey() != kKeyEscape) return false;
  MessageBeep(4);
  ConsoleClear();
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
