// The kGuessCodePage command: the code page of the open EBCDIC data file guessed from a sample of
// it.
#include "translate/guess_command.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "translate/code_page_choice.h"
#include "translate/code_page_command.h"
#include "translate/code_page_guess.h"
#include "translate/con_tables.h"

namespace {

constexpr int kChunks = 64;
constexpr int64_t kChunkSize = 4096;
constexpr int kShown = 3;

std::string ReadAt(int64_t position, int64_t count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  ByteSeek(app.dataFileHandle, position);
  // Cut to the count read, so that unread zero bytes do not enter the sample.
  bytes.resize(static_cast<size_t>(ByteRead(app.dataFileHandle, bytes.data(), count)));
  return bytes;
}

// The page shown, then chunks spread evenly over the file, each starting at a record of a
// fixed file: 256 KB at most besides the page.
std::string ReadSample() {
  const int64_t size = app.dataFileSize;
  // A record size of 1 leaves the chunk positions unrounded; the lower bound of 1 also keeps the
  // division below from dividing by zero.
  const int64_t record = RecordsAreVariable() ? 1 : std::max(1, app.recLength);
  // The page has to come first, since FirstRecord takes its record from the front of the sample.
  std::string sample = ReadAt(app.pagePosition, std::min<int64_t>(kChunkSize * 4, size));
  if (size > kChunkSize * 4) {
    for (int i = 0; i < kChunks; ++i) {
      // Evaluated left to right: for 1,000,000 bytes and records of 80, chunk 3 gives 15625 * 3 =
      // 46875, rounded down to 46800, the start of record 586.
      int64_t start = size / kChunks * i / record * record;
      sample += ReadAt(start, kChunkSize);
    }
  }
  // Sampling moved the file position, so it is set to nextPosition again.
  ByteSeek(app.dataFileHandle, app.nextPosition);
  return sample;
}

// The first record shown, without its line end.
std::string FirstRecord(const std::string& sample) {
  std::string record = sample.substr(0, std::min<size_t>(sample.size(), kRecordBufferSize - 1));
  if (RecordsAreVariable()) {
    int64_t end = FindRecordDelimiter(record.data(), static_cast<int64_t>(record.size()));
    if (end >= 0) record.resize(static_cast<size_t>(end));
  } else {
    // A recLength of 82 with a two-byte line end leaves 80 bytes. The bound of 0 below keeps a
    // negative length from becoming a huge size_t.
    int length = app.CrLfFlag == crlf_flag::kYes ? app.recLength - LineEndLength() : app.recLength;
    record.resize(std::min(record.size(), static_cast<size_t>(std::max(0, length))));
  }
  return record;
}

void ShowGuess(const CodePageGuess& guess, const std::string& record) {
  ConsoleClear();
  ConsoleGoto(10, 2);
  ConsoleWrite("Code Page Guess:");
  int shown = std::min<int>(kShown, static_cast<int>(guess.ranked.size()));
  for (int i = 0; i < shown; ++i) {
    const CodePageScore& page = guess.ranked[i];
    // Each guess takes three rows: headings at 4, 7 and 10, the record right below, then a blank
    // row.
    ConsoleGoto(10, 4 + 3 * i);
    ConsoleWrite(i + 1);
    ConsoleWrite(". ");
    ConsoleWrite(page.name);
    ConsoleWrite("  Score: ");
    ConsoleWrite(page.score);
    // The record as the display shows it in this code page.
    const ByteTable ebcToAns = MakeConTables(page.name).ebcToAns;
    std::string shownRecord = record;
    for (char& c : shownRecord) {
      c = static_cast<char>(ebcToAns[static_cast<unsigned char>(c)]);
      // Control characters could move the cursor, so they are shown as blanks.
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    ConsoleGoto(14, 5 + 3 * i);
    ConsoleWrite(shownRecord);
  }
}

}  // namespace

void CommandGuessCodePage() {
  if (app.dataFileOpen != 1) {
    Refuse("No  File is Open!");
    return;
  }
  if (app.FileTyp != file_typ::kEbcdic) {
    Refuse("Guess for EBCDIC files only!");
    return;
  }
  const std::string sample = ReadSample();
  const CodePageGuess guess = GuessCodePage(sample);
  // Returns before ShowGuess clears the console.
  if (!guess.text) {
    ExclamationBox("Cannot tell the code page: the data is no text!", "CHECK");
    return;
  }
  ShowGuess(guess, FirstRecord(sample));
  // guess.text is true only if some page was scored, so ranked has a first entry here.
  const std::string& best = guess.ranked.front().name;
  // The page changes only on a yes, but the file is shown again either way, as the guesses have
  // replaced it on the screen.
  if (Question("Take " + best + "?")) TakeCodePage(best);
  ShowFileAgain();
}
