// The EBCDIC code page in use: its tables in the user's table folder, and the choice kept in
// tessaro.conf there across starts.
#pragma once

#include <string>

// The code page saved in tessaro.conf, IBM037 when none is.
std::string SavedCodePage();

// True when the start-up directory holds EBCDIC tables of its own, which win over the code
// page chosen.
bool StartDirHasOwnTables();

// Writes the four EBCDIC tables of `codePage` into the user's table folder, saves the choice,
// makes it app.ebcdicCodePage and reloads the tables the current translation uses.
void TakeCodePage(const std::string& codePage);
