// The console of the fuzz backend: typed lines and keys come from the answers.
#include <algorithm>
#include <iterator>

#include "fuzz_answers.h"
#include "platform/console_model.h"
#include "platform/platform.h"

namespace {

// The answer byte picks by position modulo the 50 entries, so byte 69 gives "2000" at index 19;
// inserting or reordering entries changes what saved inputs type.
const char* const kLines[] = {
    "",           "0",
    "1",          "2",
    "3",          "5",
    "9",          "10",
    "13",         "59",
    "80",         "127",
    "128",        "129",
    "255",        "256",
    "999",        "1998",
    "1999",       "2000",
    "4000",       "32767",
    "32768",      "65535",
    "65536",      "-1",
    "-2",         "-128",
    "-32768",     "2147483647",
    "2147483648", "99999999999",
    " ",          ";",
    ",",          "|",
    "\"",         "'",
    "+",          "  7",
    "1 2",        "A",
    "abc",        "N",
    "Y",          "\xC4\xD6\xDC",
    "PRE-",       "-SUF",
    "%s%n",       "\x7F",
};

// Byte 0x83 types the next three bytes, 0x80 an empty line. If the answers run out midway,
// TakeAnswer ends the session and no partial line is returned.
std::string TypedText() {
  unsigned char choice = TakeAnswer();
  if (choice < kTypedLine) return kLines[choice % std::size(kLines)];
  std::string typed;
  for (int count = choice & 0x1F; count > 0; --count) typed += static_cast<char>(TakeAnswer());
  return typed;
}

}  // namespace

void ConsoleInit(const std::string&) { ConsoleClear(); }

void ConsoleDone() { ProgramExit(0); }

void ConsoleChanged() {}

void ConsoleBell() {}

std::string ConsoleReadLine(int maxLength) {
  LineInput input;
  bool done = false;
  // Once a key finishes the line, the rest of the text is dropped, although its answer bytes are
  // already taken.
  for (char key : TypedText()) {
    done = LineInputKey(input, static_cast<unsigned char>(key));
    if (done) break;
  }
  if (!done) LineInputKey(input, kKeyEnter);
  // A negative maxLength would convert to a huge size and keep the whole line, so it counts as 0.
  return input.text.substr(0, std::max(maxLength, 0));
}

int ConsoleReadKey() { return TakeAnswer(); }

// Esc is the key a running conversion looks for; any other answer is not a key press.
bool ConsoleKeyPressed() { return PeekAnswer() == kKeyEscape; }
