#pragma once

void CommandVariableRecLength();  // 405
void CommandOpenDataFile();       // 105
void OpenDataFile();
void DeriveOutputNames();
