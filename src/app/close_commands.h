// Close and the conversion option commands.
#pragma once

void CommandClose();
void CommandAppendRunNo();
void CommandSplitFile();