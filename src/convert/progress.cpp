#include "convert/progress.h"

#include <charconv>
#include <string_view>

#include "platform/console_model.h"
#include "platform/platform.h"

void ShowProgressLabels(Progress& progress, const std::string& outputFileName) {
  progress.length = 0;
  ConsoleGoto(5, progress.row - 2);
  ConsoleWrite("Create File: ");
  ConsoleWrite(ShownName(outputFileName));
  ConsoleGoto(5, progress.row);
  ConsoleWrite("Write Record-No.:");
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
  ConsoleGoto(progress.column + from, progress.row);
  ConsoleWrite(std::string_view(digits + from, progress.length - from));
}

bool StopRequested(Progress& progress, const std::string& outputFileName) {
  if (!ConsoleKeyPressed() || ConsoleReadKey() != kKeyEscape) return false;
  MessageBeep(4);
  ConsoleClear();
  if (MessageBox("You want STOP converting?", "CHECK", MB_YESNO) != IDNO) return true;
  ShowProgressLabels(progress, outputFileName);
  return false;
}
