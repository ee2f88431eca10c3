// What every CSV conversion shares: its checks, the output name, the overwrite question, the
// record loop with its progress and Esc, and the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "convert/csv_row.h"

// The output is named as the .dat of the same conversion would be, with ".csv".
std::string CsvFileName(const std::string& outputFileName);

// A file is open, the user wants the export, the disk has room and `csvName` is not the open
// file; a refusal shows its box and gives false.
bool CsvExportMayRun(const std::string& csvName);

enum class CsvStep { Write, Skip, End };

// Fills `row` for record `number` (from 1), or tells that the record is left out or that there
// are no more.
using CsvRecordSource = std::function<CsvStep(int64_t number, CsvRow& row)>;

// Asks before overwriting `csvName`, then writes `header` (unless it is empty) and one line per
// record, showing the record number; Esc offers to stop. Gives the number of records written,
// or -1 when the user refused to overwrite or stopped the run, which its box then says.
int64_t WriteCsvFile(const std::string& csvName,
                     const std::string& header,
                     const CsvRecordSource& source);

// The READY box after a run that wrote every record, then every option back at its default.
void EndCsvExport(bool complete);
