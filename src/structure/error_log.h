// "Error.log": the records whose field count differs from that of the first record.
#pragma once

#include "structure/structure_run.h"

constexpr char kErrorLogName[] = "Error.log";

// Creates the log in sharedText and writes its header line.
void OpenErrorLog();
// The three lines of a wrong record: a rule, its field count and number, its text.
void WriteWrongRecord(const StructureRun& run, const RunRecord& record);
// The summary lines; closes the log.
void CloseErrorLog(const StructureRun& run);
