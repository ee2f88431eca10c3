#include "session/ask_delimiter.h"

#include <cctype>
#include <optional>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"

namespace {

struct DelimiterPrompt {
  std::string* field;
  const char* prompt;
  const char* caption;
};

DelimiterPrompt PromptFor(DelimiterKind kind) {
  switch (kind) {
    case DelimiterKind::Record:
      return {&app.recordDelimiter, "Rec_Delimiter (Char/Dec): ", "Rec_Delimiter"};
    case DelimiterKind::Field:
      return {&app.fieldDelimiter, "Field_Delimiter (Char/Dec): ", "Field_Delimiter"};
    case DelimiterKind::Text:
      break;
  }
  return {&app.textDelimiter, "Text_Delimiter (Char/Dec): ", "Text_Delimiter"};
}

// Leading blanks, an optional sign, then digits to the end: a decimal whole number.
std::optional<int> ParseDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

void AskDelimiter(DelimiterKind kind) {
  DelimiterPrompt prompt = PromptFor(kind);
  std::string& field = *prompt.field;
  std::optional<int> number;
  // Fields and texts are told apart byte by byte: a delimiter of several characters would be
  // matched by nothing and cut short elsewhere, so it is asked again.
  for (;;) {
    field = " ";
    ConsoleClear();
    ConsoleGoto(10, 10);
    ConsoleWrite(prompt.prompt);
    field = ConsoleReadLine(3);
    ConsoleClear();
    number = ParseDecimal(field);
    if (number) field = std::string(1, static_cast<char>(*number & 0xFF));
    if (kind == DelimiterKind::Record || field.size() <= 1) break;
    MessageBeep(16);
    StopBox(std::string(prompt.caption) + " must be one character!");
  }
  bool tab = number == 9;
  if (tab) field = "TAB";
  MessageBox(field, prompt.caption, MB_ICONEXCLAMATION | MB_OK);
  if (tab) field = "\t";
}
