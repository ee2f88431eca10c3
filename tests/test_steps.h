// The steps of a replay script and the lines of its transcript, named: tests build scripts
// from these instead of typing command numbers.
#pragma once

#include <string>

#include "session/menu_table.h"

inline std::string Menu(Command command) { return "menu " + std::to_string(command) + "\n"; }
inline std::string File(const std::string& name) { return "file " + name + "\n"; }
inline std::string Line(const std::string& text) { return "line " + text + "\n"; }
// A line typed as nothing but Enter.
inline std::string EmptyLine() { return "line\n"; }
inline std::string Keys(const std::string& keys) { return "keys " + keys + "\n"; }
inline std::string Polls(int count) { return "polls " + std::to_string(count) + "\n"; }
inline std::string Yes() { return "yes\n"; }
inline std::string No() { return "no\n"; }
inline std::string Ok() { return "ok\n"; }
inline std::string Cancel() { return "cancel\n"; }
inline std::string Close() { return "close\n"; }
inline std::string Show() { return "show\n"; }

// The transcript line of a check mark set or cleared.
inline std::string Check(Command item, bool on) {
  return "check " + std::to_string(item) + (on ? " on\n" : " off\n");
}
// The transcript line of a menu choice refused while a command runs.
inline std::string Refused(Command item) { return "refused menu " + std::to_string(item) + "\n"; }
