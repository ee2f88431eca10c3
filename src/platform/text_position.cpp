#include <unistd.h>

#include "platform/platform.h"

// The descriptor stands after the buffered bytes; those not yet taken are not read.
int64_t TextReadPosition(const TextFile& file) {
  if (!TextIsOpen(file) || file.writing) return 0;
  off_t end = lseek(file.fd, 0, SEEK_CUR);
  if (end < 0) return 0;
  return static_cast<int64_t>(end) - static_cast<int64_t>(file.bufferLen - file.bufferPos);
}
