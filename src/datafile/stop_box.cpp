/*
 * Shows an error text in a box with one OK button.
 */
#include "datafile/stop_box.h"

#include "platform/platform.h"

void StopBox(const std::string& text) { MessageBox(text, "ERROR", MB_ICONSTOP | MB_OK); }
