// The kConvertDbase command: every record of the open dBASE table becomes one line of a flat data
// file.
#include "convert/dbase_convert.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/byte_table.h"
#include "convert/output_room.h"
#include "convert/output_tally.h"
#include "convert/progress.h"
#include "convert/run_end.h"
#include "convert/running_number.h"
#include "dbase/reader.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/needed_space.h"
#include "session/option_marks.h"
#include "session/reset_options.h"
#include "session/run_report.h"
#include "session/status_figures.h"
#include "translate/translate_record.h"

namespace {

constexpr int64_t kRecordBlockBytes = 128 * 1024;

// The output named like the open table (a table named .dat), under any name: a link too.
bool OutputIsTable() { return IsFileOpenAs(app.dbaseTable.file, app.outputFileName); }

// What the translation mode means for the records written; taken once, and again when the mode
// changes inside the run, instead of comparing texts for every record.
struct OutputMode {
  bool translated;
  bool ebcdic;  // EBCDIC digits, and no line end without running numbers
};

OutputMode CurrentOutputMode() {
  const std::string& mode = app.TranslateMode;
  return {mode != translate_mode::kNone,
          mode == translate_mode::kAscToEbc || mode == translate_mode::kAnsToEbc};
}

void CorrectOptions() {
  if (app.splitRecords != 0) {
    MessageBeep(1);
    MessageBox("Split for DATFiles only!", "CHECK", MB_ICONEXCLAMATION);
    SetSplitFile(false);
  }
  if (app.RecordFormat == record_format::kVariable || app.makeFixOption) {
    MessageBeep(1);
    MessageBox("dbase files should be fix!", "CHECK", MB_ICONEXCLAMATION);
    SetMakeFix(false);
    SetRecordFormat(kFixRecLength);
  }
}

void TranslateRecordData(std::span<char> data) {
  const std::string& mode = app.TranslateMode;
  if (mode == translate_mode::kAscToAns) {
    OemToAnsi(data.data());
  } else if (mode == translate_mode::kAnsToAsc) {
    AnsiToOem(data.data());
  } else if (mode == translate_mode::kEbcToAsc || mode == translate_mode::kEbcToAns) {
    MessageBeep(1);
    StopBox("No dbase in EBCDIC possible!");
    SetTranslateMode(kNoTranslate);
  } else if (mode == translate_mode::kCustomer || mode == translate_mode::kAscToEbc ||
             mode == translate_mode::kAnsToEbc) {
    TranslateDbaseData(data.data(), app.recLength);
  }
}

// The record's data ends at its first NUL, never past the record itself. Only a translation
// can bring a NUL: the reader made every one a blank.
size_t DataLength(const OutputMode& mode, std::span<const char> data) {
  auto length = static_cast<size_t>(app.recLength);
  return mode.translated ? strnlen(data.data(), length) : length;
}

// The running number and the line end go straight behind the data, so that the record goes
// out in one write; the bytes of the buffer they cover are put back. Returns the bytes written.
size_t WriteRecord(const OutputMode& mode, RunningNumberCounter& numbers, std::span<char> buffer) {
  constexpr size_t kTailRoom = kRunningNumberLength + 2;
  char* data = buffer.data();
  size_t length = DataLength(mode, buffer);
  const RunningNumberText* number = nullptr;
  if (app.appendRunNoOption) number = &RunningNumberFor(numbers, app.runningNumber, mode.ebcdic);
  bool lineEnd = number || !mode.ebcdic;
  if (length + kTailRoom > buffer.size()) {
    TextWrite(app.sharedText, std::string_view(data, length));
    if (number) TextWrite(app.sharedText, std::string_view(number->data(), number->size()));
    if (lineEnd) TextWrite(app.sharedText, "\r\n");
    return length + (number ? number->size() : 0) + (lineEnd ? 2 : 0);
  }
  std::array<char, kTailRoom> covered;
  std::memcpy(covered.data(), data + length, kTailRoom);
  char* end = data + length;
  if (number) end = std::copy(number->begin(), number->end(), end);
  if (lineEnd) {
    *end++ = '\r';
    *end++ = '\n';
  }
  auto written = static_cast<size_t>(end - data);
  TextWrite(app.sharedText, std::string_view(data, written));
  std::memcpy(data + length, covered.data(), kTailRoom);
  return written;
}

// Every record's data, with its running number and line end as the options will write them.
int64_t OutputBytes() {
  OutputMode mode = CurrentOutputMode();
  int64_t perRecord = int64_t{app.dbaseTable.recordLength} - 1;
  if (app.appendRunNoOption) perRecord += kRunningNumberLength;
  if (app.appendRunNoOption || !mode.ebcdic) perRecord += 2;
  return perRecord * std::max(app.dbaseRecordCount, 0);
}

void CountBox(int64_t count, const char* text, int beep) {
  MessageBeep(beep);
  MessageBox(std::to_string(count) + text, "CHECK", MB_ICONEXCLAMATION);
}

// What a run has counted so far.
struct TableRun {
  OutputMode mode;
  RunningNumberCounter numbers;
  int64_t found = 0;     // deleted records included
  int64_t excluded = 0;  // deleted records left out
  int64_t written = 0;   // records read whole
  int64_t inFile = 0;    // records the output holds
};

// The user stopped the run: the output keeps what it holds.
void EndStopped(const TableRun& run) {
  TextClose(app.sharedText);
  NoteWritten(app.outputFileName, run.written - run.excluded);
  EndOutputTally();
  ResetOptions();
  ReportStopped(run.inFile, app.outputFileName);
}

// After a record is taken, written or left out.
void CountRecord(TableRun& run, Progress& progress, bool deleted) {
  ++run.written;
  ShowProgress(progress, run.written);
  if (app.includeDeletedOption && deleted) ++run.found;
  // Wraps like the 32-bit counter it is instead of overflowing.
  app.runningNumber = static_cast<int32_t>(static_cast<uint32_t>(app.runningNumber) + 1);
}

// The `count` records of `block` one at a time, through the translation mode, which can
// change at the first record. False when the user stopped.
bool ConvertRecords(TableRun& run, Progress& progress, const char* block, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    if (StopRequested(progress, app.outputFileName)) {
      EndStopped(run);
      return false;
    }
    const char* record = block + i * app.dbaseTable.recordLength;
    std::span<char> data = TakeDbaseRecord(app.dbaseTable, record);
    if (run.mode.translated) {
      TranslateRecordData(data);
      run.mode = CurrentOutputMode();
    }
    bool deleted = record[0] == '*';
    if (!app.includeDeletedOption && deleted) {
      ++run.excluded;
    } else {
      TallyRecord(static_cast<int64_t>(WriteRecord(run.mode, run.numbers, data)));
      ++run.inFile;
    }
    CountRecord(run, progress, deleted);
  }
  return true;
}

// Untranslated records of a table, data, running number and CR LF.
int64_t UntranslatedOutputLength() {
  return app.dbaseTable.recordLength - 1 + (app.appendRunNoOption ? kRunningNumberLength : 0) + 2;
}

// As ConvertRecords for untranslated records, which go out from `room` in one write: their data
// are put there in one pass over the block, NUL bytes made blanks; rawRecord and workRecord end
// with the last record taken.
bool ConvertUntranslated(
    TableRun& run, Progress& progress, const char* block, int64_t count, OutputRoom& room) {
  const int64_t length = app.dbaseTable.recordLength;
  const int64_t dataLength = length - 1;
  const int64_t outputLength = UntranslatedOutputLength();
  static const ByteTable blanks = NulAsBlankTable(' ');
  char* const out = room.Take(static_cast<size_t>(count * outputLength));
  const RecordRuns runs{.from = reinterpret_cast<const unsigned char*>(block + 1),
                        .to = reinterpret_cast<unsigned char*>(out),
                        .length = static_cast<size_t>(dataLength),
                        .count = static_cast<size_t>(count),
                        .fromStride = static_cast<size_t>(length),
                        .toStride = static_cast<size_t>(outputLength)};
  TranslateRecordsInto(blanks, runs);
  char* to = out;
  char* written = out;
  int64_t handedOver = 0;
  auto handOver = [&](int64_t taken) {
    if (to > written) {
      room.Write(static_cast<size_t>(to - written));
      TallyRecords((to - written) / outputLength, outputLength);
      written = to;
    }
    if (taken > handedOver) TakeDbaseRecord(app.dbaseTable, block + (taken - 1) * length);
    handedOver = taken;
  };
  for (int64_t i = 0; i < count; ++i) {
    if (ConsoleKeyPressed()) {
      handOver(i);
      if (StopAsked(progress, app.outputFileName)) {
        EndStopped(run);
        return false;
      }
    }
    bool deleted = block[i * length] == '*';
    if (!app.includeDeletedOption && deleted) {
      ++run.excluded;
    } else {
      // The records after one left out move up.
      const char* data = out + i * outputLength;
      if (to != data) std::memmove(to, data, static_cast<size_t>(dataLength));
      to += dataLength;
      if (app.appendRunNoOption) {
        const RunningNumberText& number = RunningNumberFor(run.numbers, app.runningNumber, false);
        std::memcpy(to, number.data(), number.size());
        to += number.size();
      }
      *to++ = '\r';
      *to++ = '\n';
      ++run.inFile;
    }
    CountRecord(run, progress, deleted);
  }
  handOver(count);
  return true;
}

// Writes every record of the open table to outputFileName; the kConvertDbase command calls it after
// its checks. True when every record was converted; every other way out has shown its own box.
bool ConvertDbaseTable() {
  if (FileExists(app.outputFileName)) {
    FileInQuestion about(app.outputFileName);
    if (!Question("File already exists! Overwrite?")) {
      ReportNotOverwritten();
      return false;
    }
  }
  CorrectOptions();
  Progress progress{25, 5};
  CreateOutputFile(progress);

  TableRun run;
  run.mode = CurrentOutputMode();
  // Many records a read; the records are taken from the block one by one, as they were read.
  const int64_t length = app.dbaseTable.recordLength;
  const int64_t perBlock = std::max<int64_t>(1, kRecordBlockBytes / length);
  OutputRoom room;
  bool ended = false;
  while (!ended && run.written < app.dbaseRecordCount) {
    const std::span<const char> block = ReadDbaseRecords(app.dbaseTable, run.written + 1, perBlock);
    const int64_t got = static_cast<int64_t>(block.size()) / length;
    // A table that ends early: what exists is written, nothing is made up for the rest.
    ended = !app.dbaseOk;
    bool goesOn = run.mode.translated ? ConvertRecords(run, progress, block.data(), got)
                                      : ConvertUntranslated(run, progress, block.data(), got, room);
    if (!goesOn) return false;
  }

  bool whole = run.written >= app.dbaseRecordCount;
  if (!whole) {
    ReportEndedEarly("Table", run.written, app.dbaseRecordCount);
  }
  if (run.found != 0) CountBox(run.found, " Deleted Records found !", 1);
  if (run.excluded != 0) CountBox(run.excluded, " Deleted Records excluded!", 48);
  ResetOptions();
  TextClose(app.sharedText);
  NoteWritten(app.outputFileName, run.written - run.excluded);
  EndOutputTally();
  return whole;
}

}  // namespace

void CommandConvertDbase() {
  if (!app.dbaseOpen) {
    MessageBeep(16);
    StopBox("No DBFile is Open!");
    return;
  }
  // A table named .dat would be its own output: refused before anything is created.
  if (OutputIsTable()) {
    MessageBeep(16);
    StopBox("DATFile would overwrite the DBFile!");
    return;
  }
  if (!Question("You want create a DATFile ?")) return;
  app.neededSpace = EstimateOutputBytes(OutputBytes());
  if (app.neededSpace > app.freeSpace) {
    MessageBeep(0);
    StopBox("Not enough Disc-Space!!");
    return;
  }
  if (ConvertWithRunProgress(app.dbaseTable.fileName,
                             app.dbaseTable.file,
                             app.dbaseTable.file.size,
                             ConvertDbaseTable)) {
    ExclamationBox("DATFILE READY!", "CHECK");
  }
  ConsoleClear();
  ShowDbaseRecord(app.dbaseTable);
}
