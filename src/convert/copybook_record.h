// The data file conversion with a copybook in use: fixed EBCDIC records become fixed text
// records, delimited text records become EBCDIC records of the copybook's layout. Numbers are
// decoded and encoded by their usage; only text fields go through the character table.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/record_steps.h"
#include "copybook/empty_fields.h"
#include "session/copybook_layout.h"

struct CopybookRun {
  std::vector<CopybookField> fields;  // the converted ones, in record order
  int recordLength = 0;
  bool ebcdicOut = false;  // delimited records in, copybook records out
  RecordSteps steps;       // the run's steps; text records always end with CR LF
  int64_t record = 0;      // records read so far
  EmptyFields empty;
};

CopybookRun StartCopybookRun(const RecordSteps& steps);

enum class CopybookResult { Written, Skipped, Failed, DataEnded };

// Reads, builds and writes one record. Failed after the box that names the record and the
// field; Skipped for a header row of the fields' names; DataEnded when the data end before
// the record does.
CopybookResult ConvertCopybookRecord(CopybookRun& run, RunningNumberCounter& numbers);

// The box that counts the numbers written blank, when there were any.
void ReportEmptyFields(const EmptyFields& empty);
