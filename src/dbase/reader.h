// The dBASE II / III / III+ reader. Outcomes go to app.dbaseError and app.dbaseOk.
#pragma once

#include <cstdint>

#include "app/app_state.h"

void OpenDbaseTable(DbaseTable& table);
void ReadDbaseRecord(DbaseTable& table, int32_t recordNumber);
void CloseDbaseTable(DbaseTable& table);
// Shows the fatal message for a non-zero code and ends the program with status 1.
void ReportDbaseError(int code);
