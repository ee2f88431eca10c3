#include "convert/progress.h"

#include <charconv>
#include <string_view>

#include "platform/platform.h"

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
