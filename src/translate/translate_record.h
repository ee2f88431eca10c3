// Records and delimiters through the tables of the translation mode.
#pragma once

#include "session/app_state.h"

// The .con table of the translation mode in use; null for the modes without one.
const ByteTable* ModeTable();
void TranslateRecord(const RecordBuffer& source, int n);
// A dBASE record's data of any length, in place: its first n bytes through the table of the
// modes that have one for tables ("ASCTOEBC", "ANSTOEBC", "CUSTOMER").
void TranslateDbaseData(char* data, int n);
void TranslateDelimiters();
