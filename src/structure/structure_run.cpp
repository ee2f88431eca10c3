#include "structure/structure_run.h"

#include <algorithm>
#include <string>

#include "datafile/record_format.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "structure/error_log.h"
#include "structure/field_maxima.h"

namespace {

// A count above that of every record before is warned about from the second record on.
void WarnAboutFieldCount(int32_t count, const char* caption) {
  MessageBeep(16);
  MessageBox("Find Field_Amount: " + std::to_string(count), caption, MB_ICONSTOP | MB_OK);
}

// One field more in the check.
void CountField(StructureRun& run) {
  ++run.fieldNumber;
  run.recordFieldCount = run.fieldNumber;
  if (run.recordFieldCount <= run.largestFieldCount) return;
  if (run.recordNumber > 1) WarnAboutFieldCount(run.recordFieldCount, "ERROR");
  run.largestFieldCount = run.recordFieldCount;
}

void EndFields(StructureRun& run, int32_t count) {
  run.recordFieldCount = count;
  if (run.recordNumber == 1) run.firstFieldCount = static_cast<int16_t>(count);
}

// A record whose field count differs from the first record's; an empty record counts no
// fields and is not logged.
void LogIfWrong(StructureRun& run, const RunRecord& record) {
  if (app.errorLogOption != 1 || run.recordNumber == 1 || record.length == 0 ||
      run.recordFieldCount == run.firstFieldCount) {
    return;
  }
  WriteWrongRecord(run, record);
  ++run.wrongRecords;
}

// A box sees the figures of the record it is about, written once for that record.
struct SearchFigures {
  const ShowRunFigures& show;
  int64_t shownRecord = 0;
};

// A field count above `largest`, that of every record before.
void MoreSearchFields(int64_t recordNumber,
                      int32_t largest,
                      int32_t count,
                      SearchFigures& figures) {
  if (recordNumber == 1) return;
  if (figures.shownRecord != recordNumber) {
    app.fieldAmount = static_cast<int16_t>(largest);
    figures.show(recordNumber, largest);
    figures.shownRecord = recordNumber;
  }
  WarnAboutFieldCount(count, "ERROR!");
}

}  // namespace

StructureRun StartRun() {
  StructureRun run;
  run.fieldDelimiter = DelimiterByte(app.fieldDelimiter);
  run.recordDelimiter = DelimiterByte(app.recordDelimiter);
  return run;
}

// The last byte of a record is not counted in its fields. The byte counter carries over, so
// from the second record on the first field gets one byte more.
void SearchRecords(StructureRun& run, const ShowRunFigures& show) {
  RunRecords records(run.recordDelimiter);
  FieldMaxima maxima(run.fieldDelimiter);
  SearchFigures figures{show};
  // The counts stay in locals for the loop; `run` gets them where the log or the end reads it.
  const int64_t firstRecord = run.recordNumber;
  int64_t number = run.recordNumber;
  int32_t largest = run.largestFieldCount;
  int32_t largestBefore = largest;
  int carry = run.byteCounter;
  while (app.nextPosition < app.dataFileSize) {
    const RunRecord record = records.Next();
    // The file is shorter than when it was opened: nothing more to read.
    if (record.got == 0) break;
    largestBefore = largest;
    run.recordNumber = number;
    run.recordFieldCount = 0;
    if (record.length > 0) {
      const int32_t count = maxima.Count(record.bytes, record.length - 1, -carry);
      // Nothing a box shows changes within a record: each count above the largest is warned
      // about once the record is counted.
      for (int32_t above = largest + 1; above <= count; ++above) {
        MoreSearchFields(number, largest, above, figures);
      }
      largest = std::max(largest, count);
      carry = 1;
      EndFields(run, count);
    }
    LogIfWrong(run, record);
    ++number;
  }
  if (number > firstRecord) show(number - 1, largestBefore);
  run.recordNumber = number;
  run.largestFieldCount = largest;
  run.byteCounter = static_cast<int16_t>(carry);
  app.fieldAmount = static_cast<int16_t>(largest);
  maxima.KeepInTable();
}

void CheckRecordFields(StructureRun& run, const RunRecord& record) {
  if (record.length == 0) {
    run.recordFieldCount = 0;
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.bytes);
  for (int j = 0; j < record.length; ++j) {
    if (bytes[j] == run.fieldDelimiter) CountField(run);
  }
  EndFields(run, run.fieldNumber);
}

void FinishRunRecord(StructureRun& run, const RunRecord& record) {
  app.fieldAmount = static_cast<int16_t>(run.largestFieldCount);
  run.fieldNumber = 1;
  LogIfWrong(run, record);
  ++run.recordNumber;
}

int16_t FieldLengthTotal() {
  int total = 0;
  for (int i = 1; i <= app.fieldAmount && i <= kMaxFields; ++i) total += app.fieldLengths[i];
  return static_cast<int16_t>(total);
}
