#include <filesystem>

#include "platform/platform.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/script_error.h"
#include "platform/replay/transcript.h"

namespace fs = std::filesystem;

namespace {

// The full path of a `file` answer, relative to the folder the dialog starts in; the
// program's dialogs all require an existing ordinary file.
fs::path ChosenPath(const Action& answer) {
  fs::path path = fs::path(GetCurrentDir()) / answer.text;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    ScriptError(answer.line, "file " + PathText(answer.text) + " does not exist");
  }
  if (!fs::is_regular_file(status)) {
    ScriptError(answer.line, "file " + PathText(answer.text) + " is not an ordinary file");
  }
  return path.lexically_normal();
}

}  // namespace

bool ChooseFile(const FileDialog&, ChosenFile& chosen) {
  Action& answer = AwaitAnswer({ActionKind::File, ActionKind::Cancel}, "a file choice");
  if (answer.kind == ActionKind::Cancel) {
    DropAction();
    TranscriptLine("choose -> cancel");
    return false;
  }
  fs::path path = ChosenPath(answer);
  DropAction();
  chosen.path = path.string();
  chosen.title = path.filename().string();
  SetCurrentDir(path.parent_path().string());
  TranscriptLine("choose -> " + PathText(chosen.path));
  return true;
}
