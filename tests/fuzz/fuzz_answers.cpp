/*
 * Hands out one session's answer bytes from front to back; StartWithAnswers must set the target
 * and the bytes before the other functions are used.
 */
#include "fuzz_answers.h"

#include "app/startup.h"
#include "platform/platform.h"

namespace {

const FuzzTarget* target = nullptr;
// Only a view into the FuzzInput given to StartWithAnswers, which must outlive the run.
std::string_view answers;

}  // namespace

void StartWithAnswers(const FuzzTarget& session, const FuzzInput& input) {
  target = &session;
  answers = input.answers;
  RunTessaro();
}

const FuzzTarget& AnswerTarget() { return *target; }

unsigned char TakeAnswer() {
  if (answers.empty()) ProgramExit(0);
  auto byte = static_cast<unsigned char>(answers.front());
  answers.remove_prefix(1);
  return byte;
}

int PeekAnswer() { return answers.empty() ? -1 : static_cast<unsigned char>(answers.front()); }
