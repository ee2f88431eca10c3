/*
 * Translates an errno, together with the step that failed, into the program's own codes, and keeps
 * the one code that tolerant failures leave behind. A later failure overwrites an earlier one that
 * nobody fetched.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace {

int lastIoError = 0;

int CodeFor(int error, IoStep step) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kIoNotFound;
    case EBADF:
      return kIoFileNotOpen;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    case ENOSPC:
    case EDQUOT:
      // The same ENOSPC gives 241 when creating a file but 240 when writing to it.
      return step == IoStep::Create ? kIoDirectoryFull : kIoDiskWriteError;
    case EIO:
      if (step == IoStep::Write || step == IoStep::Close) return kIoDiskWriteError;
      // EIO from a read is no write error: it falls to the general form, 1000 + 5 = 1005 on Linux.
      break;
  }
  return kIoOtherBase + error;
}

}  // namespace

IoFailure SystemFailure(int error, IoStep step) {
  return {CodeFor(error, step), std::strerror(error), error};
}

IoFailure FileNotOpenFailure() { return {kIoFileNotOpen, "File not open"}; }

void ClearLastIoError() { lastIoError = 0; }

void IoFail(IoMode mode, const IoFailure& failure, const std::string& file) {
  // RunTimeError does not return, so only a tolerant failure reaches the assignment below.
  if (mode == IoMode::Strict) RunTimeError(failure.code, failure.reason, file);
  lastIoError = failure.code;
}

int LastIoError() {
  int code = lastIoError;
  lastIoError = 0;
  return code;
}
