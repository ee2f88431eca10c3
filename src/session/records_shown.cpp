/*
 * Holds the last count noted, 0 until the first note.
 */
#include "session/records_shown.h"

namespace {

int64_t g_shownRecords = 0;

}  // namespace

void NoteRecordsShown(int64_t count) { g_shownRecords = count; }

int64_t RecordsShown() { return g_shownRecords; }
