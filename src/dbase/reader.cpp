// The dBASE II / III / III+ reader: one header read, computed field offsets, one positioned read
// per record. Every outcome is a code in app.dbaseError; nothing is shown here.
#include "dbase/reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "session/needed_space.h"

namespace {

// The layouts as stored; every number is little-endian.
//
// dBASE III (version byte 3, or 0x83 with a memo file):
//   0 version | 4..7 recordCount | 8..9 headerLength | 10..11 recordLength | 12..31 unused
//   32 + 32k  descriptor k: 0..10 name, NUL-terminated | 11 type | 16 length | 17 decimals
//   0x0D after the last descriptor; record 1 starts at headerLength.
// dBASE II (version byte 2):
//   0 version | 1..2 recordCount | 6..7 recordLength
//   8 + 16k   descriptor k: 0..10 name, NUL-terminated | 11 type | 12 length | 15 decimals
//   0x0D after the last descriptor; record 1 starts at 521 whatever the file holds.
// Record n (from 1) starts at headerLength + (n - 1) * recordLength; its byte 0 is the deletion
// flag, and the fields follow back to back from byte 1.

uint16_t Le16(const unsigned char* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

uint32_t Le32(const unsigned char* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

constexpr int kHeaderSize = 32;
constexpr int kHeaderReadSize = kHeaderSize + kMaxDescriptors * 32 + 1;  // 4129
constexpr int kDbase2HeaderLength = 521;
constexpr unsigned char kTerminator = 0x0D;

struct DescriptorLayout {
  int first;        // offset of descriptor 0
  int size;         // bytes per descriptor
  int lengthAt;     // offset of the length inside a descriptor
  int decimalsAt;   // offset of the decimal count
  int end;          // the scan never reads at or past this offset
  bool endIsError;  // reaching `end` without a terminator refuses the file
};

struct HeaderBytes {
  std::array<unsigned char, kHeaderReadSize> bytes{};
  int count = 0;  // bytes actually read
};

bool IsFieldType(unsigned char type) {
  return type == 'C' || type == 'D' || type == 'L' || type == 'M' || type == 'N';
}

// Scans the descriptors into `scanned`; returns 0 or an error code. A field must lie inside the
// record, so nothing is ever copied from outside `recordBuffer`.
int ScanDescriptors(const HeaderBytes& header,
                    const DescriptorLayout& layout,
                    int recordLength,
                    std::array<FieldDescriptor, kMaxDescriptors>& scanned,
                    int& fieldCount) {
  fieldCount = 0;
  int offset = 1;
  for (int at = layout.first;; at += layout.size) {
    if (at < layout.end && header.bytes[at] == kTerminator) return 0;
    if (at + layout.size > layout.end) return layout.endIsError ? kDbaseNotDbase : 0;
    if (fieldCount == kMaxDescriptors) return kDbaseNotDbase;

    const unsigned char* raw = &header.bytes[at];
    FieldDescriptor& field = scanned[fieldCount++];
    const void* nul = std::memchr(raw, 0, 10);
    size_t nameLength = nul ? static_cast<const unsigned char*>(nul) - raw : 10;
    field.name.assign(reinterpret_cast<const char*>(raw), nameLength);
    field.type = static_cast<char>(raw[11]);
    field.length = raw[layout.lengthAt];
    field.decimals = raw[layout.decimalsAt];
    field.offset = static_cast<uint16_t>(offset);
    offset += field.length;
    if (!IsFieldType(raw[11])) return kDbaseBadFieldType;
    if (offset > recordLength) return kDbaseNotDbase;
  }
}

// Parses what the one header read brought; fills `table` only when the header is sound.
int ParseHeader(const HeaderBytes& header, DbaseTable& table) {
  const unsigned char* bytes = header.bytes.data();
  unsigned char version = bytes[0];
  if (version != 2 && version != 3 && version != 0x83) return kDbaseNotDbase;

  bool dbase2 = version == 2;
  int64_t recordCount;
  int64_t headerLength;
  int64_t recordLength;
  DescriptorLayout layout;
  if (dbase2) {
    headerLength = kDbase2HeaderLength;
    if (header.count < headerLength) return kDbaseNotDbase;
    recordCount = Le16(bytes + 1);
    recordLength = Le16(bytes + 6);
    layout = {8, 16, 12, 15, header.count, true};
  } else {
    if (header.count < kHeaderSize) return kDbaseNotDbase;
    recordCount = static_cast<int32_t>(Le32(bytes + 4));
    // A negative count is a damaged header, not an empty table.
    if (recordCount < 0) return kDbaseNotDbase;
    headerLength = Le16(bytes + 8);
    if (header.count < headerLength) return kDbaseNotDbase;
    recordLength = Le16(bytes + 10);
    // Bytes past headerLength are record data, even where a file misplaces its terminator.
    layout = {kHeaderSize, 32, 16, 17, static_cast<int>(headerLength), false};
  }
  // Every record holds at least its deletion flag.
  if (recordLength < 1) return kDbaseNotDbase;

  std::array<FieldDescriptor, kMaxDescriptors> scanned;
  int fieldCount = 0;
  if (int error =
          ScanDescriptors(header, layout, static_cast<int>(recordLength), scanned, fieldCount)) {
    return error;
  }

  std::copy_n(bytes, kHeaderSize, table.header.begin());
  table.hasMemo = version == 0x83;
  table.recordCount = static_cast<int32_t>(recordCount);
  table.headerLength = static_cast<int16_t>(headerLength);
  table.recordLength = static_cast<uint16_t>(recordLength);
  table.fieldCount = static_cast<int16_t>(fieldCount);
  table.fields.assign(scanned.begin(), scanned.begin() + fieldCount);
  table.recordBuffer.assign(static_cast<size_t>(recordLength), 0);
  table.longData.clear();
  if (recordLength > kRecordBufferSize) table.longData.assign(static_cast<size_t>(recordLength), 0);
  return 0;
}

// Sixteen bytes at a time; the compiler picks the instructions for the machine.
using Block = char __attribute__((vector_size(16)));
constexpr int kBlockSize = sizeof(Block);

// Copies the bytes of `record` from `at` to rawRecord and, one place further forward, to
// workRecord, with NUL bytes made blanks.
void CopyBlock(const char* record, int at) {
  Block bytes;
  std::memcpy(&bytes, record + at, kBlockSize);
  bytes |= (bytes == 0) & ' ';
  std::memcpy(app.rawRecord.data() + at, &bytes, kBlockSize);
  std::memcpy(app.workRecord.data() + at - 1, &bytes, kBlockSize);
}

// rawRecord gets the record, workRecord its data without the flag; from byte 1 on, NUL bytes
// become blanks. One pass; the last block may overlap the one before, which writes the same.
void CopyRecord(const char* record, int length) {
  app.rawRecord[0] = record[0];
  if (length <= kBlockSize) {
    for (int p = 1; p < length; ++p) {
      char byte = record[p] == 0 ? ' ' : record[p];
      app.rawRecord[p] = byte;
      app.workRecord[p - 1] = byte;
    }
    return;
  }
  for (int at = 1; at < length - kBlockSize; at += kBlockSize) CopyBlock(record, at);
  CopyBlock(record, length - kBlockSize);
}

int OpenAndParse(DbaseTable& table) {
  ByteOpen(table.file, table.fileName, IoMode::Tolerant);
  if (int error = LastIoError()) return error;

  HeaderBytes header;
  int64_t count = ByteRead(table.file, header.bytes.data(), kHeaderReadSize, IoMode::Tolerant);
  int error = LastIoError();
  header.count = static_cast<int>(std::clamp<int64_t>(count, 0, kHeaderReadSize));
  if (error == 0) error = ParseHeader(header, table);
  if (error != 0) {
    // A failed open leaves the file closed; the code of the first failure is the one reported.
    ByteClose(table.file, IoMode::Tolerant);
    LastIoError();
  }
  return error;
}

}  // namespace

void OpenDbaseTable(DbaseTable& table) {
  app.rawRecord.fill(0);
  app.workRecord.fill(0);
  app.dbaseError = static_cast<int16_t>(OpenAndParse(table));
  // Every command works from the open table's count, also before a record is read.
  if (app.dbaseError == 0) app.dbaseRecordCount = table.recordCount;
  app.dbaseOk = app.dbaseError == 0;
}

int64_t DbaseOutputBytes(const DbaseTable& table) {
  // 64-bit product: a 32-bit one overflows for large tables.
  return EstimateOutputBytes(int64_t(table.recordLength) * table.recordCount);
}

void ReadDbaseRecord(DbaseTable& table, int32_t recordNumber) {
  app.dbaseRecordCount = table.recordCount;
  app.dbaseError = 0;
  if (recordNumber > table.recordCount) {
    app.dbaseError = kDbaseBeyondRange;
    app.dbaseOk = false;
    return;
  }
  int64_t position = table.headerLength + (int64_t(recordNumber) - 1) * table.recordLength;
  ByteSeek(table.file, position, IoMode::Tolerant);
  if (int error = LastIoError()) {
    app.dbaseError = static_cast<int16_t>(error);
    app.dbaseOk = false;
    return;
  }

  int recordLength = table.recordLength;
  int64_t count = ByteRead(table.file, table.recordBuffer.data(), recordLength, IoMode::Tolerant);
  int readError = LastIoError();

  // After a short read the buffers hold the bytes read followed by what they held before.
  const char* record = table.recordBuffer.data();
  CopyRecord(record, std::min(recordLength, kRecordBufferSize));
  if (!table.longData.empty()) {
    std::transform(record + 1, record + recordLength, table.longData.begin(), [](char byte) {
      return byte == 0 ? ' ' : byte;
    });
  }
  app.recLength = recordLength - 1;
  app.dbaseError = static_cast<int16_t>(readError);
  if (readError == 0 && count < recordLength) app.dbaseError = kDbaseBeyondEof;
  app.dbaseOk = app.dbaseError == 0;
}

std::span<char> DbaseRecordData(DbaseTable& table) {
  if (!table.longData.empty()) return table.longData;
  return app.workRecord;
}

std::span<const char> ReadDbaseRecords(DbaseTable& table, int64_t first, int64_t count) {
  const int64_t length = table.recordLength;
  const int64_t wanted = std::min<int64_t>(count, table.recordCount - first + 1);
  app.dbaseError = 0;
  std::span<const char> records;
  if (wanted > 0) {
    ByteSeek(table.file, table.headerLength + (first - 1) * length, IoMode::Tolerant);
    app.dbaseError = static_cast<int16_t>(LastIoError());
  }
  if (wanted > 0 && app.dbaseError == 0) {
    records = ByteReadRecords(table.file, length, wanted, IoMode::Tolerant);
    app.dbaseError = static_cast<int16_t>(LastIoError());
    records = records.first(records.size() / length * length);
    if (app.dbaseError == 0 && records.empty()) app.dbaseError = kDbaseBeyondEof;
  }
  app.dbaseOk = app.dbaseError == 0;
  return records;
}

std::span<char> TakeDbaseRecord(DbaseTable& table, const char* record) {
  std::span<char> data = DbaseRecordData(table);
  const size_t length = table.recordLength - 1u;
  char* out = data.data();
  for (size_t i = 0; i < length; ++i) out[i] = record[i + 1] == 0 ? ' ' : record[i + 1];
  out[length] = 0;
  app.rawRecord[0] = record[0];
  app.recLength = static_cast<int32_t>(length);
  return data;
}
