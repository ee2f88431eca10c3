// Loading a .con table from the start-up directory.
#pragma once

#include <string>

#include "session/app_state.h"

// Reads a .con file from the start-up directory into `table`; shows the message itself when
// the file is missing.
bool LoadTable(const std::string& fileName, ByteTable& table);
