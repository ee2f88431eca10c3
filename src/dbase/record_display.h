// A record of the open dBASE table on the console.
#pragma once

#include "session/app_state.h"

void ShowDbaseRecord(DbaseTable& table);
// The record number the page names: 0 for a table without records, which shows none.
int32_t ShownDbaseRecordNumber(const DbaseTable& table);
