/*
 * Holds the script's remaining actions in one queue, from which the program's requests are
 * answered front first. LoadScript fills it; the callers then look at an action and remove it with
 * DropAction as a separate step. The pointers and references handed out point into the queue
 * itself, so one to the front action is dead once that action is dropped.
 */
#include "platform/replay/action_queue.h"

#include <algorithm>
#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/replay/screen_block.h"
#include "platform/replay/script_error.h"
#include "platform/replay/transcript.h"

namespace {

std::deque<Action> actions;
int endLine = 1;  // the line after the last, where the script ends

}  // namespace

void LoadScript(Script script) {
  // Replaces whatever was queued before.
  actions.assign(script.actions.begin(), script.actions.end());
  endLine = script.lineCount + 1;
}

Action* NextAction() { return actions.empty() ? nullptr : &actions.front(); }

// Called once per record by long runs: a plain loop, which mostly stops at the first action.
Action* NextActionAfterShows() {
  for (Action& action : actions) {
    if (action.kind != ActionKind::Show) return &action;
  }
  return nullptr;
}

// The queue must not be empty.
void DropAction() { actions.pop_front(); }

void CarryOutShows() {
  while (!actions.empty() && actions.front().kind == ActionKind::Show) {
    DropAction();
    WriteScreenBlock();
  }
}

void RefuseAction(const Action& action, const std::string& what) {
  // ProgramExit must not return, or a `close` would go on to be reported as a script error.
  if (action.kind == ActionKind::Close) ProgramExit(0);
  ScriptError(action.line, what);
}

Action& AwaitAnswer(std::initializer_list<ActionKind> answers, const char* request) {
  for (;;) {
    CarryOutShows();
    if (actions.empty()) {
      ScriptError(endLine, std::string("the script ended while the program waits for ") + request);
    }
    Action& next = actions.front();
    // Tested before the switch, so a request that lists Menu among its answers receives the menu
    // action instead of refusing it.
    if (std::find(answers.begin(), answers.end(), next.kind) != answers.end()) return next;
    switch (next.kind) {
      case ActionKind::Menu:
        TranscriptLine("refused menu " + std::to_string(next.count));
        DropAction();
        break;
      default:
        RefuseAction(next,
                     std::string("the program waits for ") + request + ", not \"" +
                         ActionWord(next.kind) + "\"");
    }
  }
}
