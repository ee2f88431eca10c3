// The scans of a variable data file for its longest record and its record amount. Both
// only raise recLength from the value the opening found.
#pragma once

// recordDelimiter is one LF: the file is read again as text lines.
void ScanLongestLine();
// Any other delimiter: the file is read in blocks of up to 2000 bytes.
void ScanLongestRecord();

// recLength and recAmount as the scans and a used structure file report them, at rows 2 and 3.
void ShowRecordFigures();
