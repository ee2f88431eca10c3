// The dBASE II / III / III+ reader. Outcomes go to app.dbaseError and app.dbaseOk.
#pragma once

#include <cstdint>
#include <span>

#include "session/app_state.h"

// The reader's own codes; the others come from the file layer (LastIoError).
enum DbaseFault : int {
  kDbaseNotDbase = 128,
  kDbaseBadFieldType,
  kDbaseBeyondRange,
  kDbaseBeyondEof,
};

// The most fields a table's header may describe.
constexpr int kMaxDescriptors = 128;

void OpenDbaseTable(DbaseTable& table);
// The estimated size of the table converted: what a run needs on the disk.
int64_t DbaseOutputBytes(const DbaseTable& table);
void ReadDbaseRecord(DbaseTable& table, int32_t recordNumber);
// The data of the record last read, the deletion flag left out, NUL bytes made blanks and a NUL
// after it: workRecord, or the table's own buffer for a record longer than workRecord holds.
std::span<char> DbaseRecordData(DbaseTable& table);
// For runs that take every record in turn: the records from `first` on, as stored, up to
// `count` and as many whole ones as the table has, where the table file's buffer holds them
// (ByteReadRecords). None means the table ends early; app.dbaseError says how.
std::span<const char> ReadDbaseRecords(DbaseTable& table, int64_t first, int64_t count);
// A record of such a block as ReadDbaseRecord leaves it for the conversion: its data where
// DbaseRecordData gives it, its deletion flag in rawRecord[0], its data length in recLength.
std::span<char> TakeDbaseRecord(DbaseTable& table, const char* record);
