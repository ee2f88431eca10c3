// Small dBASE tables built byte by byte for the tests, and the fixture files every run needs.
#pragma once

#include <string>
#include <vector>

#include "con_table.h"
#include "replay_harness.h"

struct TestField {
  std::string name;  // written into the 11-byte name area; 11 characters leave no NUL
  char type = 'C';
  int length = 0;
};

inline void PutLe16(std::string& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

inline void PutLe32(std::string& bytes, size_t at, unsigned value) {
  PutLe16(bytes, at, value & 0xFFFF);
  PutLe16(bytes, at + 2, value >> 16);
}

inline int RecordLengthOf(const std::vector<TestField>& fields) {
  int length = 1;
  for (const TestField& field : fields) length += field.length;
  return length;
}

// A record: the deletion flag, then each value padded with blanks to its field's length.
inline std::string TestRecord(char flag,
                              const std::vector<TestField>& fields,
                              const std::vector<std::string>& values) {
  std::string record(1, flag);
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string value = i < values.size() ? values[i] : "";
    value.resize(static_cast<size_t>(fields[i].length), ' ');
    record += value;
  }
  return record;
}

// dBASE III (version 3, 0x83 with memo): header, 32-byte descriptors, 0x0D, then the records.
// The record count is records.size(); callers patch bytes to damage a header.
inline std::string Dbase3Table(const std::vector<TestField>& fields,
                               const std::vector<std::string>& records,
                               unsigned char version = 3) {
  std::string bytes(32, '\0');
  bytes[0] = static_cast<char>(version);
  bytes[1] = 99;  // date of last update: not read
  bytes[2] = 1;
  bytes[3] = 1;
  PutLe32(bytes, 4, static_cast<unsigned>(records.size()));
  PutLe16(bytes, 8, static_cast<unsigned>(32 + 32 * fields.size() + 1));
  PutLe16(bytes, 10, static_cast<unsigned>(RecordLengthOf(fields)));
  for (const TestField& field : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    PutLe32(descriptor, 12, 0x12345678);  // a stored field address: ignored
    descriptor[16] = static_cast<char>(field.length);
    bytes += descriptor;
  }
  bytes += '\x0D';
  for (const std::string& record : records) bytes += record;
  return bytes;
}

// dBASE II: 8-byte header, 16-byte descriptors, 0x0D, padded to 521 bytes, then the records.
inline std::string Dbase2Table(const std::vector<TestField>& fields,
                               const std::vector<std::string>& records) {
  std::string bytes(8, '\0');
  bytes[0] = 2;
  PutLe16(bytes, 1, static_cast<unsigned>(records.size()));
  PutLe16(bytes, 6, static_cast<unsigned>(RecordLengthOf(fields)));
  for (const TestField& field : fields) {
    std::string descriptor(16, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    descriptor[12] = static_cast<char>(field.length);
    bytes += descriptor;
  }
  bytes += '\x0D';
  if (bytes.size() < 521) bytes.resize(521, '\0');
  for (const std::string& record : records) bytes += record;
  return bytes;
}

// The start-up directory check wants customer.con; an identity table keeps records as they are.
inline void InstallCustomerTable(const TempDir& dir) { dir.Write("customer.con", IdentityTable()); }
