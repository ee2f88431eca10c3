// The steps that turn one record of the open data file into one record of the converted file.
// The record is built in app.rawRecord; lengths count its bytes there.
#pragma once

#include <array>

#include "convert/byte_table.h"
#include "convert/field_layout.h"
#include "convert/running_number.h"

enum class InsertPlace { None, Prefix, Suffix };

// What stays the same for every record of one run, taken from the options when it starts.
struct RecordSteps {
  bool variable = false;     // RecordFormat "VARIABLE": records end at the record delimiter
  bool lineEnd = false;      // records carry CR LF: CrLfFlag "YES", or made fixed
  int lineEndLength = 2;     // bytes of that line end: a fixed record of a Unix file has LF
  int recordDelimiter = -1;  // the byte that ends a variable record; -1 when none can
  int firstRead = 0;         // bytes read at first when looking for the record delimiter
  int readLength = 0;        // bytes of a fixed record
  bool fieldLayout = false;  // variable records laid out field by field
  int fieldDelimiter = -1;   // -1 when no byte separates fields
  int textDelimiter = -1;    // -1 when no byte encloses text
  int fixLength = 0;         // data bytes of a record made fixed
  FieldLayout layout;        // the fields of a variable record made fixed
  InsertPlace insert = InsertPlace::None;
  int insertLength = 0;
  bool translate = false;
  bool throughTable = false;  // one of the five .con tables, as TranslateRecord uses them
  PairTable table;
  bool appendRunningNumber = false;
  bool ebcdicDigits = false;
  // What the steps put into the record before it is translated, in its character set: the
  // blank of padding and NUL bytes, and the line end.
  char blank = ' ';
  bool blankInTable = false;  // the table turns a NUL into the blank (fixed records)
  std::array<char, 2> ownLineEnd{'\r', '\n'};
};

RecordSteps PrepareRecordSteps();

// The most bytes a record can take in app.rawRecord after every step.
int LongestRecord(const RecordSteps& steps);

// The most bytes one record of the converted file takes: with its running number and line end.
int64_t OutputRecordBytes(const RecordSteps& steps);

// Reads the next record into app.rawRecord with its NUL bytes turned into blanks and sets
// app.nextPosition after it; returns its length (a variable record: its data), or -1 when no
// whole record is left: the end of the data.
int ReadRecord(const RecordSteps& steps);

// Variable records: lays the data out at the fixed length and adds CR LF. Returns false for a
// field longer than its length, whose number goes to `faultyField`.
bool MakeFixRecord(const RecordSteps& steps, int& length, int& faultyField);

// Puts the insert string in front of the record, or behind its data; returns the new length.
int InsertText(const RecordSteps& steps, int length);

// Translates every byte of the record as it stands, its line end included.
void TranslateRecordBytes(const RecordSteps& steps, int length);

// Writes the record to app.sharedText: with its own line end, or with CR LF, or without its
// line end and followed by the running number and CR LF. Returns the bytes written.
int WriteRecord(const RecordSteps& steps, RunningNumberCounter& numbers, int length);
