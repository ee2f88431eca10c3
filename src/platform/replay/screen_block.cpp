/*
 * Writes a snapshot of the console model as transcript lines, dropping trailing blanks from rows
 * and trailing blank rows from the screen.
 */
#include "platform/replay/screen_block.h"

#include <string>

#include "platform/console_model.h"
#include "platform/replay/transcript.h"
#include "platform/windows1252.h"

namespace {

// The row's text up to its last non-blank cell.
std::string_view RowText(const std::array<unsigned char, kConsoleColumns>& row) {
  size_t length = row.size();
  while (length > 0 && row[length - 1] == ' ') --length;
  // The view points into the row's own cells and copies nothing.
  return {reinterpret_cast<const char*>(row.data()), length};
}

}  // namespace

void WriteScreenBlock() {
  const ConsoleModel& console = Console();
  TranscriptLine("screen");
  // The model counts from 0, the transcript from 1: column 0, row 4 gives "cursor 1 5".
  TranscriptLine("cursor " + std::to_string(console.column + 1) + " " +
                 std::to_string(console.row + 1));
  int rows = kConsoleRows;
  while (rows > 0 && RowText(console.cells[rows - 1]).empty()) --rows;
  for (int row = 0; row < rows; ++row) {
    TranscriptLine("|" + Windows1252ToUtf8(RowText(console.cells[row])));
  }
  TranscriptLine("end screen");
}
