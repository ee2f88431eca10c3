// The fields of one delimited input record.
#pragma once

#include <string>
#include <vector>

// Splits `length` bytes at the field delimiter. With a text delimiter (-1: none), a field
// that begins with it is enclosed by it: delimiters inside belong to the text, a doubled text
// delimiter stands for one.
std::vector<std::string> InputFields(const char* bytes,
                                     int length,
                                     int fieldDelimiter,
                                     int textDelimiter);
