// The records of the open data file on the console.
#pragma once

void ReadDataRecord();
void ShowRecordPage();
// The page from the first record of the open data file on.
void ShowFirstPage();
void ShowRecordWithRuler();
