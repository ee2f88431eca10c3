// The scans of a variable data file for its longest record and its record amount. Both
// only raise recLength from the value the opening found.
#pragma once

// recordDelimiter is one LF: the file is read again as text lines; any other delimiter: it is
// read in blocks of up to 2000 bytes.
void ScanRecords();

// recLength and recAmount as the scans and a used structure file report them, at rows 2 and 3.
void ShowRecordFigures();
