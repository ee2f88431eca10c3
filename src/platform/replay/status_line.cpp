// The transcript shows the console only: the status line stays the terminal's.
#include "platform/platform.h"

void SetStatusLineSource(StatusLine (*)()) {}
