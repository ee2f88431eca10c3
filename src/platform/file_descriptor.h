// The system calls under TextFile and ByteFile, with EINTR retried and errors as IoFailure.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io_error.h"

// An existing ordinary file for reading; -1 on failure. Directories, pipes and devices are
// refused without waiting on them.
int OpenOrdinaryFile(const std::string& name, IoFailure& failure);
// For writing, created with mode 0666 less the umask; `flags` is O_TRUNC or O_APPEND.
int OpenForWriting(const std::string& name, int flags, IoFailure& failure);
// Fewer bytes only at the end of the file; -1 on failure.
ssize_t ReadSome(int fd, char* data, size_t size, IoFailure& failure);
ssize_t ReadAt(int fd, char* data, size_t size, int64_t position, IoFailure& failure);
bool WriteAll(int fd, const char* data, size_t size, IoFailure& failure);
// The same where a failure can only be dropped, with the rest of `bytes`: the terminal's own
// output and the recording. Safe in a signal handler.
void WriteOrDrop(int fd, std::string_view bytes);
bool CloseDescriptor(int fd, IoFailure& failure);
