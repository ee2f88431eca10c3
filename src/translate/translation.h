#pragma once

#include <array>
#include <string>

#include "session/app_state.h"

// Reads a .con file from the start-up directory into `table`; shows the message itself when
// the file is missing.
bool LoadTable(const std::string& fileName, ByteTable& table);
// The .con table of the translation mode in use; null for the modes without one.
const ByteTable* ModeTable();
void TranslateRecord(const RecordBuffer& source, int n);
// A dBASE record's data of any length, in place: its first n bytes through the table of the
// modes that have one for tables ("ASCTOEBC", "ANSTOEBC", "CUSTOMER").
void TranslateDbaseData(char* data, int n);
void TranslateDelimiters();
void TranslateInsertText();
void TranslateSampleRecord();
