// Reading a copybook's text into the layout of its record.
#pragma once

#include <string>

#include "session/copybook_layout.h"

// The longest record a record buffer holds.
constexpr int kMaxCopybookRecord = 2000;

// False with the refusal in `error` (it names the line and the word) for a copybook it cannot
// read; `copybook` is then unchanged.
bool ParseCopybook(const std::string& text, Copybook& copybook, std::string& error);
