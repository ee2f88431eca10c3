// How the records of the open file split into CSV values.
#pragma once

#include <string_view>

#include "convert/csv_row.h"
#include "convert/utf8_table.h"

// The values of a delimited record. A field delimiter between two text delimiters belongs to
// the value; the text delimiters are dropped, and two of them inside a quoted value stand for
// one. -1 means no such delimiter.
void AddDelimitedValues(CsvRow& row,
                        const Utf8Table& table,
                        std::string_view record,
                        int fieldDelimiter,
                        int textDelimiter);

// The values of a record laid out by the field lengths of app.fieldLengths, from entry 1 to the
// first 0; bytes past the last field are one value more.
void AddStructureValues(CsvRow& row, const Utf8Table& table, std::string_view record);

// True when app.fieldLengths holds the fields of a loaded structure.
bool HasStructureFields();
