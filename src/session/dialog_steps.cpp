/*
 * Wraps MessageBox and MessageBeep in fixed combinations of icon, caption and sound; Question
 * alone uses the answer.
 */
#include "session/dialog_steps.h"

#include "platform/platform.h"

bool Question(const std::string& text, const std::string& caption) {
  // The beep goes first, since MessageBox returns only with the answer.
  MessageBeep(4);
  return MessageBox(text, caption, MB_YESNO) != IDNO;
}

void ErrorBox(const std::string& text) { MessageBox(text, "Error", MB_ICONSTOP | MB_OK); }

void StopBox(const std::string& text) { MessageBox(text, "ERROR", MB_ICONSTOP | MB_OK); }

void ExclamationBox(const std::string& text, const std::string& caption) {
  MessageBeep(48);
  MessageBox(text, caption, MB_ICONEXCLAMATION | MB_OK);
}

void Refuse(const std::string& text) {
  MessageBeep(16);
  StopBox(text);
}
