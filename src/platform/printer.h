// The printer "LPT1". With TESSARO_PRINTER set, the job is written straight to that file or
// device; otherwise it is collected in a temporary file and sent to the CUPS default
// destination when it closes.
#pragma once

#include "platform/io_error.h"
#include "platform/platform.h"

// Opens the job in `file`. A printer that cannot be reached still opens, like a device: its
// writes fail (deviceErrno), so that a tolerant write tells that the printer is not ready.
// False (fd -1) only when not even the temporary file can be made.
bool PrinterOpen(TextFile& file, IoFailure& failure);
// Sends a spooled job, read from the start of its temporary file.
bool PrinterSend(TextFile& file, IoFailure& failure);
