/*
 * Answers message boxes from the script's action queue, then logs each box with the answer it got.
 */
#include <cstdio>

#include "platform/platform.h"
#include "platform/replay/action_queue.h"
#include "platform/replay/transcript.h"

namespace {

std::string StyleText(int style) {
  char text[8];
  // Only the low byte is shown: 0x124 is written as 0x24.
  std::snprintf(text, sizeof text, "0x%02X", style & 0xFF);
  return text;
}

// An OK box takes a standing `ok`; without one it is acknowledged on its own.
int AnswerOkBox() {
  CarryOutShows();
  Action* next = NextAction();
  if (next && next->kind == ActionKind::Ok) DropAction();
  return IDOK;
}

int AnswerYesNoBox() {
  Action& answer = AwaitAnswer({ActionKind::Yes, ActionKind::No}, "a Yes/No answer");
  // answer refers to the queued action, so its kind is read before DropAction removes it.
  int result = answer.kind == ActionKind::Yes ? IDYES : IDNO;
  DropAction();
  return result;
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, int style) {
  // The low four bits choose the buttons: 0x24 gives 4, MB_YESNO, while other values take the OK
  // path.
  int answer = (style & 0x0F) == MB_YESNO ? AnswerYesNoBox() : AnswerOkBox();
  const char* answerText = answer == IDOK ? "ok" : answer == IDYES ? "yes" : "no";
  TranscriptLine("box " + Quoted(caption) + " " + Quoted(text) + " " + StyleText(style) + " -> " +
                 answerText);
  return answer;
}

void MessageBeep(int type) { TranscriptLine("beep " + std::to_string(type)); }
