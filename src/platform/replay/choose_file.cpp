#include <filesystem>

#include "platform/platform.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/input_file.h"
#include "platform/replay/script_error.h"
#include "platform/replay/transcript.h"

namespace fs = std::filesystem;

namespace {

std::string inputFile;

// The full path of a `file` answer, relative to the folder the dialog starts in, or of an
// `input` answer; the program's dialogs all require an existing ordinary file.
fs::path ChosenPath(const Action& answer) {
  bool input = answer.kind == ActionKind::Input;
  const std::string& named = input ? inputFile : answer.text;
  std::string what = (input ? "input " : "file ") + PathText(named);
  fs::path path = fs::path(GetCurrentDir()) / named;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) ScriptError(answer.line, what + " does not exist");
  if (!fs::is_regular_file(status)) ScriptError(answer.line, what + " is not an ordinary file");
  return path.lexically_normal();
}

}  // namespace

void SetInputFile(const std::string& path) { inputFile = path; }

bool ChooseFile(const FileDialog&, ChosenFile& chosen) {
  Action& answer =
      AwaitAnswer({ActionKind::File, ActionKind::Input, ActionKind::Cancel}, "a file choice");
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
