// Typed lines and keys come from `line`, `keys` and `polls` actions.
#include <algorithm>
#include <utility>

#include "platform/console_model.h"
#include "platform/platform.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/transcript.h"

std::string ConsoleReadLine(int maxLength) {
  Action& action = AwaitAnswer({ActionKind::Line}, "a typed line");
  std::string typed = std::move(action.text);
  DropAction();
  // Key by key, so that the echo and the limit of the line input hold as for typed keys.
  LineInput input;
  for (char key : typed) LineInputKey(input, static_cast<unsigned char>(key));
  LineInputKey(input, kKeyEnter);
  std::string line = input.text.substr(0, std::max(maxLength, 0));
  TranscriptLine("read " + Quoted(line));
  return line;
}

int ConsoleReadKey() {
  Action& action = AwaitAnswer({ActionKind::Keys}, "a key");
  int key = static_cast<unsigned char>(action.text.front());
  action.text.erase(0, 1);
  if (action.text.empty()) DropAction();
  TranscriptLine("key " + std::to_string(key));
  return key;
}

// A key is waiting exactly when the next action is a `keys` line; a `polls` line first
// answers its count of calls with no key. Nothing else is taken here: the actions after a
// running command belong to what comes after it.
bool ConsoleKeyPressed() {
  Action* next = NextActionAfterShows();
  if (!next || (next->kind != ActionKind::Keys && next->kind != ActionKind::Polls)) return false;
  CarryOutShows();
  if (next->kind == ActionKind::Keys) return true;
  if (--next->count == 0) DropAction();
  return false;
}
