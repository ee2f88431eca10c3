// The records of the open data file on the console.
#pragma once

void ReadDataRecord();
void ShowRecordPage();
void ShowRecordWithRuler();
