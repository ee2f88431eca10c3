/*
 * Keeps the console's screen as a grid of bytes with a cursor counted from 0, and turns text and
 * typed keys into changes of it. Text goes byte by byte through ConsolePutByte, which wraps and
 * scrolls; the writers call ConsoleChanged after the model is up to date. Console() is the gate to
 * the shared grid and runs a waiting write first, so its callers see the grid with that write
 * done. ConsoleGoto, ConsoleRow and ConsoleColumn count from 1 instead.
 */
#include "platform/console_model.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace {

struct Deferred {
  DeferredWrite write = nullptr;
  void* context = nullptr;
};

// A null `write` means that nothing waits.
Deferred g_deferred;

void Blank(ConsoleModel& model) {
  for (auto& row : model.cells) row.fill(' ');
}

void NewRow() {
  ConsoleModel& model = Console();
  model.column = 0;
  if (model.row + 1 < kConsoleRows) {
    ++model.row;
    return;
  }
  // Rows move up front to back, so each is copied before it is overwritten; the cursor stays on
  // the last row.
  std::move(model.cells.begin() + 1, model.cells.end(), model.cells.begin());
  model.cells.back().fill(' ');
}

// Writes one byte by the output rules: 32-255 placed, CR new row, BS back and blank, BEL
// rings, other control codes dropped, scrolling below the last row.
void ConsolePutByte(unsigned char byte) {
  ConsoleModel& model = Console();
  if (byte >= 32) {
    model.cells[model.row][model.column] = byte;
    // Wrapping at once keeps the column a valid index, but a CR right after a full row leaves an
    // empty row.
    if (++model.column == kConsoleColumns) NewRow();
  } else if (byte == '\r') {
    NewRow();
  } else if (byte == '\b') {
    if (model.column > 0) model.cells[model.row][--model.column] = ' ';
  } else if (byte == '\a') {
    ConsoleBell();
  }
}

void WritePadded(std::string_view text, int width) {
  // Right-aligned: "42" in width 5 gets three blanks before it, and text longer than `width` is
  // written whole.
  for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad) ConsolePutByte(' ');
  for (char c : text) ConsolePutByte(static_cast<unsigned char>(c));
  ConsoleChanged();
}

}  // namespace

ConsoleModel& Console() {
  static ConsoleModel model = [] {
    ConsoleModel blank;
    Blank(blank);
    return blank;
  }();
  // This comes after the model is built, because the write calls Console() again.
  if (g_deferred.write) ConsoleRunDeferredWrite();
  return model;
}

void ConsoleDeferWrite(DeferredWrite write, void* context) {
  if (g_deferred.write == write && g_deferred.context == context) return;
  ConsoleRunDeferredWrite();
  g_deferred = {write, context};
}

// Taken off before it runs: its own use of the console finds nothing waiting.
void ConsoleRunDeferredWrite() {
  Deferred waiting = std::exchange(g_deferred, Deferred());
  if (waiting.write) waiting.write(waiting.context);
}

void ConsoleClear() {
  Blank(Console());
  Console().column = 0;
  Console().row = 0;
  ConsoleChanged();
}

void ConsoleSetCursor(int column, int row) {
  Console().column = std::clamp(column, 0, kConsoleColumns - 1);
  Console().row = std::clamp(row, 0, kConsoleRows - 1);
  ConsoleChanged();
}

void ConsoleGoto(int column, int row) { ConsoleSetCursor(column - 1, row - 1); }

int ConsoleRow() { return Console().row + 1; }

int ConsoleColumn() { return Console().column + 1; }

void ConsoleWrite(std::string_view text, int width) { WritePadded(text, width); }

void ConsoleWrite(const char* text, int width) { WritePadded(text, width); }

void ConsoleWrite(char c, int width) { WritePadded(std::string_view(&c, 1), width); }

void ConsoleWrite(int value, int width) { WritePadded(std::to_string(value), width); }

void ConsoleWrite(int64_t value, int width) { WritePadded(std::to_string(value), width); }

void ConsoleWriteLine() {
  ConsolePutByte('\r');
  ConsoleChanged();
}

int32_t ConsoleReadInt() {
  std::string line = ConsoleReadLine(kMaxLineInput);
  size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  // At most 32 characters of the first word count: "  42 7" has start 2 and end 4, giving 42.
  size_t end = std::min(line.find(' ', start), start + 32);
  std::string_view word(line.data() + start, std::min(end, line.size()) - start);
  // from_chars takes no plus sign: "+5" becomes "5", while "+-5" keeps its plus and gives 0.
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  int32_t value = 0;
  auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A word with anything left over, such as "12x", or out of the int32_t range gives 0.
  if (error != std::errc() || rest != word.data() + word.size()) return 0;
  return value;
}

bool LineInputKey(LineInput& line, int key) {
  if (key == kKeyEnter || key == '\n') {
    ConsoleWriteLine();
    return true;
  }
  if (key == kKeyBackspace || key == 127) {
    // With nothing typed, the key must not erase the prompt before the input.
    if (!line.text.empty()) {
      line.text.pop_back();
      ConsolePutByte('\b');
      ConsoleChanged();
    }
  } else if (key >= 32 && key <= 255 && static_cast<int>(line.text.size()) < kMaxLineInput) {
    line.text.push_back(static_cast<char>(key));
    ConsolePutByte(static_cast<unsigned char>(key));
    ConsoleChanged();
  }
  return false;
}
