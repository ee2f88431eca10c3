// The commands that open a data file and choose its variable records.
#pragma once

void CommandVariableRecLength();
void CommandOpenDataFile();
