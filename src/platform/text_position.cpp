#include "platform/platform.h"

// The bytes before the buffer and those of it taken; those not yet taken are not read.
int64_t TextReadPosition(const TextFile& file) {
  if (!TextIsOpen(file) || file.writing) return 0;
  return file.bufferStart + static_cast<int64_t>(file.bufferPos);
}
