#pragma once

void CommandCodePage();
void CommandGuessCodePage();
// After a code page command: the first page of the open data file, or the record of the open
// table, shown in the tables now in use.
void ShowFileAgain();
