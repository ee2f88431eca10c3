/*
 * Opens the file that printer output is written to and, for spooled output, hands it to CUPS
 * afterwards. PrinterOpen tries the device named by the environment, and makes a spool file when
 * none is named or it cannot be opened. It records the outcome in the TextFile, as `spooled` or as
 * an errno in `deviceErrno`. PrinterSend reads that same descriptor back, so it must still be
 * open, and feeds it through StreamJob into a CUPS job.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "platform/cups_library.h"
#include "platform/file_descriptor.h"

namespace {

constexpr char kPrinterVariable[] = "TESSARO_PRINTER";
constexpr char kJobTitle[] = "Tessaro";

// unique_ptr skips the deleter for a null pointer, so Cups() is not dereferenced here when the
// library is absent.
struct DestDeleter {
  void operator()(cups_dest_t* dest) const { Cups()->freeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

Dest DefaultDestination() {
  const CupsLibrary* cups = Cups();
  return Dest(cups ? cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr);
}

// Unlinked at once: the job leaves nothing behind, however the program ends.
int OpenSpoolFile(IoFailure& failure) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tessaro-lpt1-XXXXXX";
  // mkostemp replaces the X's inside `path` itself, and the unlink below needs that final name.
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    failure = SystemFailure(errno, IoStep::Create);
    return -1;
  }
  unlink(path.c_str());
  return fd;
}

IoFailure CupsFailure() { return {kIoDiskWriteError, Cups()->lastErrorString()}; }

bool StreamJob(int fd, const char* destination, int job, IoFailure& failure) {
  if (Cups()->startDocument(
          CUPS_HTTP_DEFAULT, destination, job, kPrinterName, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    failure = CupsFailure();
    return false;
  }
  char chunk[65536];
  ssize_t got;
  while ((got = ReadSome(fd, chunk, sizeof chunk, failure)) > 0) {
    if (Cups()->writeRequestData(CUPS_HTTP_DEFAULT, chunk, static_cast<size_t>(got)) !=
        HTTP_STATUS_CONTINUE) {
      Cups()->finishDocument(CUPS_HTTP_DEFAULT, destination);
      failure = CupsFailure();
      return false;
    }
  }
  // The IPP statuses up to this one are successes, some with attributes ignored or substituted;
  // those above it are errors.
  if (Cups()->finishDocument(CUPS_HTTP_DEFAULT, destination) > IPP_STATUS_OK_CONFLICTING) {
    failure = CupsFailure();
    return false;
  }
  // A negative count means the read failed; returning false then makes PrinterSend cancel the job.
  return got == 0;
}

}  // namespace

bool PrinterOpen(TextFile& file, IoFailure& failure) {
  const char* device = std::getenv(kPrinterVariable);
  if (device && *device) {
    // A pipe whose reader has gone must fail the write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Kept apart from `failure`, since an unreachable device does not fail the opening.
    IoFailure unreachable;
    file.fd = OpenForWriting(device, O_APPEND, unreachable);
    if (file.fd >= 0) return true;
    file.deviceErrno = unreachable.error;
  } else if (DefaultDestination()) {
    file.spooled = true;
  } else {
    file.deviceErrno = ENXIO;
  }
  file.fd = OpenSpoolFile(failure);
  return file.fd >= 0;
}

bool PrinterSend(TextFile& file, IoFailure& failure) {
  // An end at offset 0 means nothing was printed, so no job is created.
  if (lseek(file.fd, 0, SEEK_END) == 0) return true;
  if (lseek(file.fd, 0, SEEK_SET) != 0) {
    failure = SystemFailure(errno, IoStep::Read);
    return false;
  }
  Dest dest = DefaultDestination();
  if (!dest) {
    failure = SystemFailure(ENXIO, IoStep::Write);
    return false;
  }
  int job =
      Cups()->createJob(CUPS_HTTP_DEFAULT, dest->name, kJobTitle, dest->num_options, dest->options);
  if (job == 0) {
    failure = CupsFailure();
    return false;
  }
  if (StreamJob(file.fd, dest->name, job, failure)) return true;
  // The job already exists in CUPS by now, so a failed transfer has to withdraw it.
  Cups()->cancelJob(CUPS_HTTP_DEFAULT, dest->name, job, 0);
  return false;
}
