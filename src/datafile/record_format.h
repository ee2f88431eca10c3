// What kind of records the open data file has, and where a variable record ends.
#pragma once

#include <cstdint>
#include <string>

// The bytes of a record's own line end: CR LF, or the one LF of a Unix file.
int LineEndLength();

// The byte a delimiter text matches: a delimiter equals a byte only as a one-character text;
// -1 for any other length.
int DelimiterByte(const std::string& delimiter);

// The index of the first of `count` bytes that equals recordDelimiter, or -1. Each byte is
// compared as a one-character text, so a delimiter of two or three characters (or none)
// never matches.
int64_t FindRecordDelimiter(const char* bytes, int64_t count);
