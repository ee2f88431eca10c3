// The fatal message of the dBASE reader.
#pragma once

// Shows the fatal message for a non-zero code and ends the program with status 1.
void ReportDbaseError(int code);
