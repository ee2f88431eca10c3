/*
 * Declares the calls that read records and show them on the console.
 */
#pragma once

void ReadDataRecord();
void ShowRecordPage();
void ShowRecordWithRuler();
