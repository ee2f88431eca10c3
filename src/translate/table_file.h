// The .con table file: its one open handle, its reading and the message when it is missing.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

// Opens the table file at `path` as `tableFile`, which stays open, and reads its first 256
// bytes into `table`; entries past the end of a shorter file are 0x1A.
void ReadTableFile(const std::string& path, ByteTable& table);
// The stop box for a table file that does not exist; no beep.
void ShowMissingTable(const std::string& fileName);
