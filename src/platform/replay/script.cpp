/*
 * Turns script text into a list of checked actions. ParseScript splits the lines and looks the
 * first word up in kActions; the entry's Argument tells ParseAction how to decode and check the
 * rest. Faults end the program through ScriptError, so a Script that is returned has passed these
 * checks. ReadScriptSource supplies the text and leaves its errors to the caller. Menu names are
 * looked up while parsing, so the menu must be set before ParseScript is called.
 */
#include "platform/replay/script.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/given_menu.h"
#include "platform/menu_names.h"
#include "platform/replay/script_error.h"
#include "platform/replay/script_text.h"
#include "platform/text_lines.h"
#include "platform/windows1252.h"

namespace {

enum class Argument { None, Number, Command, Path, Text, Keys };

struct ActionSyntax {
  const char* word;
  ActionKind kind;
  Argument argument;
  int64_t smallest = 0;  // Number: the range allowed
  int64_t largest = 0;
};

// polls starts at 1 because ConsoleKeyPressed decrements the count before testing it for zero: a
// count of 0 would become -1 and the action would not be dropped.
constexpr ActionSyntax kActions[] = {
    {"menu", ActionKind::Menu, Argument::Command, 0, 0xFFFF},
    {"file", ActionKind::File, Argument::Path},
    {"input", ActionKind::Input, Argument::None},
    {"cancel", ActionKind::Cancel, Argument::None},
    {"yes", ActionKind::Yes, Argument::None},
    {"no", ActionKind::No, Argument::None},
    {"ok", ActionKind::Ok, Argument::None},
    {"line", ActionKind::Line, Argument::Text},
    {"keys", ActionKind::Keys, Argument::Keys},
    {"polls", ActionKind::Polls, Argument::Number, 1, std::numeric_limits<int32_t>::max()},
    {"show", ActionKind::Show, Argument::None},
    {"close", ActionKind::Close, Argument::None},
};

const ActionSyntax* FindAction(std::string_view word) {
  for (const ActionSyntax& syntax : kActions) {
    if (word == syntax.word) return &syntax;
  }
  return nullptr;
}

std::optional<int64_t> DecimalNumber(const std::string& text, int64_t largest) {
  // Ten digits at most keep the sum far from overflow: 9999999999 fits an int64_t. Leading zeros
  // count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > largest) return std::nullopt;
  return value;
}

// A name is told from a number by its first character: no item text starts with a digit.
bool IsNumber(const std::string& text) {
  // Empty text counts as a number so that a bare menu gets the message with the allowed range.
  return text.empty() || (text[0] >= '0' && text[0] <= '9');
}

int64_t Number(const ActionSyntax& syntax, const std::string& text, int line) {
  std::optional<int64_t> number = DecimalNumber(text, syntax.largest);
  if (!number || *number < syntax.smallest) {
    ScriptError(line,
                std::string(syntax.word) + " needs a number from " +
                    std::to_string(syntax.smallest) + " to " + std::to_string(syntax.largest));
  }
  return *number;
}

Action ParseAction(const ActionSyntax& syntax, std::string_view argument, int line) {
  Action action;
  action.kind = syntax.kind;
  action.line = line;
  std::string word = syntax.word;
  switch (syntax.argument) {
    case Argument::None:
      if (!argument.empty()) ScriptError(line, word + " takes no argument");
      break;
    case Argument::Number:
      action.count = Number(syntax, DecodeText(argument, line), line);
      break;
    case Argument::Command: {
      std::string text = DecodeText(argument, line);
      if (IsNumber(text)) {
        action.count = Number(syntax, text, line);
        break;
      }
      std::optional<int> command = FindMenuCommand(GivenMenu(), text);
      if (!command) ScriptError(line, "no menu item is named \"" + Windows1252ToUtf8(text) + "\"");
      action.count = *command;
      break;
    }
    case Argument::Path:
      action.text = DecodePath(argument, line);
      if (action.text.empty()) ScriptError(line, "file needs a path");
      break;
    case Argument::Text:
      action.text = DecodeText(argument, line);
      // Enter ends a typed line; within the text it would cut the line short.
      if (action.text.find_first_of("\r\n") != std::string::npos) {
        ScriptError(line, "a typed line cannot hold CR or LF");
      }
      break;
    case Argument::Keys:
      action.text = DecodeKeys(argument, line);
      // ConsoleReadKey takes the first character unchecked, so an empty action must not reach the
      // queue.
      if (action.text.empty()) ScriptError(line, "keys needs at least one key");
      break;
  }
  return action;
}

}  // namespace

const char* ActionWord(ActionKind kind) {
  for (const ActionSyntax& syntax : kActions) {
    if (syntax.kind == kind) return syntax.word;
  }
  // Not reached while kActions has an entry for each ActionKind, as it does now.
  return "?";
}

Script ParseScript(std::string_view text) {
  Script script;
  for (std::string_view line : TextLines(text)) {
    // Counted before the skip below, so that blank and comment lines keep the numbers in step with
    // the script.
    ++script.lineCount;
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    line.remove_prefix(start);
    // Only the first space separates word and argument: a second one stays in the text of a typed
    // line, and a tab after the word makes it an unknown action.
    size_t blank = line.find(' ');
    std::string_view word = line.substr(0, blank);
    std::string_view argument =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    const ActionSyntax* syntax = FindAction(word);
    if (!syntax) ScriptError(script.lineCount, "unknown action \"" + std::string(word) + "\"");
    script.actions.push_back(ParseAction(*syntax, argument, script.lineCount));
  }
  return script;
}

bool ReadScriptSource(const std::string& name, std::string& text) {
  FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) return false;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  bool ok = !std::ferror(file);
  // fclose may change errno, and the caller reports the reason of the read, so it is saved and put
  // back.
  int error = errno;
  if (file != stdin) std::fclose(file);
  errno = error;
  return ok;
}
