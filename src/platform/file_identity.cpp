/*
 * Compares and measures files by their stat data; fstat asks the open descriptor, so its answer
 * holds even after the file is renamed.
 */
#include <sys/stat.h>

#include "platform/platform.h"

bool IsFileOpenAs(const ByteFile& file, const std::string& name) {
  struct stat open;
  struct stat named;
  return fstat(file.fd, &open) == 0 && stat(name.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

int64_t FileSizeOnDisk(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) == 0 ? status.st_size : 0;
}
