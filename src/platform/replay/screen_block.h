#pragma once

// Writes the console buffer to the transcript: "screen", "cursor C R", one "|" line per row
// up to the last row that is not blank, "end screen".
void WriteScreenBlock();
