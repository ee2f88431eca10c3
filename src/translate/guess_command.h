// The command that guesses the EBCDIC code page of the open data file.
#pragma once

void CommandGuessCodePage();
