// The line scan's fast road: the lines of a text's buffer counted 64 bytes at a time with AVX2.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// Counts into `count` the lines from the buffer's place on that end in 64-byte groups holding no
// Ctrl+Z, no NUL and, in a DOS text, no CR without an LF after it, up to the first group that
// does and short of the buffer's last 64 bytes; moves the place past them. Counts nothing where
// the processor lacks AVX2.
void CountLinesInGroups(TextFile& file, size_t maxLength, LineCount& count);
