// The command that chooses the EBCDIC code page.
#pragma once

void CommandCodePage();
// After a code page command: the first page of the open data file, or the record of the open
// table, shown in the tables now in use.
void ShowFileAgain();
