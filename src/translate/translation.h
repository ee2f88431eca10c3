#pragma once

#include <array>
#include <string>

#include "app/app_state.h"

// Reads a .con file from the start-up directory into `table`; shows the message itself when
// the file is missing.
bool LoadTable(const std::string& fileName, std::array<unsigned char, 256>& table);
void TranslateRecord(const RecordBuffer& source, int n);
void TranslateDelimiters();
void TranslateInsertText();
void TranslateSampleRecord();
