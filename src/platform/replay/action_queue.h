// The actions of the script still to come, consumed in order by the program's requests.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/replay/script.h"

void LoadScript(Script script);

// The next action, or null at the end of the script.
Action* NextAction();
// The first action after the `show` lines that stand next, or null.
Action* NextActionAfterShows();
void DropAction();

// Carries out the `show` lines that stand next.
void CarryOutShows();

// An action that nothing waits for: `close` ends the program, as closing the window does
// wherever the program stands; any other is the script error `what`.
[[noreturn]] void RefuseAction(const Action& action, const std::string& what);

// For a request that waits until the user answers (`request` names what it waits for):
// carries out `show` lines, refuses `menu` lines, ends the program at `close`, and returns the
// next action, which must be of one of the kinds in `answers`; anything else, or the end of
// the script, is a script error.
Action& AwaitAnswer(std::initializer_list<ActionKind> answers, const char* request);
