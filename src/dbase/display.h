#pragma once

#include "session/app_state.h"

void CommandOpenDbase();
void DeriveDbaseNames();
void ShowDbaseRecord(DbaseTable& table);
// The record number the page names: 0 for a table without records, which shows none.
int32_t ShownDbaseRecordNumber(const DbaseTable& table);
