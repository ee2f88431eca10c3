// Close and the conversion option commands.
#pragma once

void CommandClose();        // 112
void CommandAppendRunNo();  // 302
void CommandSplitFile();    // 304
