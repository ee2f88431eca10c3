// A replay script: one user action a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ActionKind { Menu, File, Input, Cancel, Yes, No, Ok, Line, Keys, Polls, Show, Close };

struct Action {
  ActionKind kind = ActionKind::Show;
  int line = 0;       // in the script, from 1
  std::string text;   // File: the path; Line: the typed bytes; Keys: the key codes left
  int64_t count = 0;  // Menu: the command number; Polls: the polls left
};

struct Script {
  std::vector<Action> actions;
  int lineCount = 0;
};

// The action word as the script writes it.
const char* ActionWord(ActionKind kind);

// Every action of the script, checked through: a malformed line is a script error. Menu
// names resolve against the menu given at start-up (GivenMenu).
Script ParseScript(std::string_view text);

// The text of the script file `name`, or of standard input for "-"; nothing when it cannot
// be read (errno tells why).
bool ReadScriptSource(const std::string& name, std::string& text);
