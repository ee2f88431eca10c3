// The answers of the running session for the fuzz backend, one byte each: a menu command, a
// Yes/No answer, a file choice, a key; a typed line takes one byte or more.
#pragma once

#include <string_view>

#include "fuzz_input.h"
#include "fuzz_targets.h"

// Loads the input's answers and runs the program on them; ends by throwing SessionEnd.
[[noreturn]] void StartWithAnswers(const FuzzTarget& target, const FuzzInput& input);

const FuzzTarget& AnswerTarget();
// The next answer byte. At the end of the answers the user closes the window.
unsigned char TakeAnswer();
// The next answer byte without taking it; -1 at the end.
int PeekAnswer();

// A typed line: a byte below 0x80 picks a line from a list of telling values (numbers at
// their limits, delimiters, texts); one from 0x80 on types the next (byte & 0x1F) bytes.
constexpr unsigned char kTypedLine = 0x80;
