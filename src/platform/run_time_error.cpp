#include <string>

#include "platform/platform.h"

void RunTimeError(int code, const std::string& reason, const std::string& file) {
  std::string message = "Run-time error " + std::to_string(code);
  if (!reason.empty()) message += ": " + reason;
  if (!file.empty()) message += ": " + file;
  ProgramExit(2, message);
}
