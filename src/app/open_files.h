// The steps the open, close and reset commands share.
#pragma once

#include "platform/platform.h"

// Each closes its file when it is open and clears its flag.
void CloseOpenDbaseTable();
void CloseOpenDataFile();

// Runs the file dialog; on OK `chosenPath` and `chosenTitle` hold the choice.
bool ChooseFileToOpen(const FileDialog& dialog);
