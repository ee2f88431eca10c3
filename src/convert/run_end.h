// The boxes that end a conversion which did not convert everything, so that only a run that
// did ends with its READY box.
#pragma once

#include <cstdint>
#include <string>

// The user refused to overwrite the output file: nothing was written.
void ReportNotOverwritten();

// The user stopped the run: the file being written keeps `records` records.
void ReportStopped(int64_t records, const std::string& fileName);

// "Data file" or "Table" ended before `expected` records: only `found` were there.
void ReportEndedEarly(const std::string& what, int64_t found, int64_t expected);
