/*
 * Builds the message of a run-time error and ends the program with status 2.
 */
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/write_behind.h"

namespace {

// Empty until SetRunTimeErrorNote is called; the message then has no note.
std::function<std::string()> runTimeErrorNote;

}  // namespace

void SetRunTimeErrorNote(std::function<std::string()> note) { runTimeErrorNote = std::move(note); }

void RunTimeError(int code, const std::string& reason, const std::string& file) {
  // The note reads what the output holds on disk.
  FinishWritesBehind();
  std::string message = "Run-time error " + std::to_string(code);
  // Empty parts are left out together with their colon.
  if (!reason.empty()) message += ": " + reason;
  if (!file.empty()) message += ": " + file;
  if (runTimeErrorNote) message += "\n" + runTimeErrorNote();
  ProgramExit(2, message);
}
