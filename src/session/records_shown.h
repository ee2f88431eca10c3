// How many records the console shows, for the status line to say which.
#pragma once

#include <cstdint>

// The records on the console: a page of them, or the one under the ruler.
void NoteRecordsShown(int64_t count);
int64_t RecordsShown();
