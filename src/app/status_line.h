// What the status line says: a run's report while there is one; else the open file, how it is
// read, where the page stands and the options that are on; with nothing open, where to begin.
#pragma once

#include <cstdint>

#include "platform/platform.h"

StatusLine CurrentStatusLine();
