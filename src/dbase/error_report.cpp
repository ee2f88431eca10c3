// The one place a reader status becomes a message: the program ends after it.
#include "dbase/error_report.h"

#include "dbase/reader.h"

#include "platform/platform.h"

namespace {

// File access codes and the reader's own codes share this switch, so their values must stay
// distinct or it will not compile.
const char* DbaseErrorMessage(int code) {
  switch (code) {
    case kIoNotFound:
      return "Not found";
    case kIoNotOpenForInput:
      return "Not open for input";
    case kIoNotOpenForOutput:
      return "Not open for output";
    case kIoFileNotOpen:
      return "File not open";
    case kDbaseNotDbase:
      return "Not a dBASE data file!?";
    case kDbaseBadFieldType:
      return "Invalid field type encountered";
    case kDbaseBeyondRange:
      return "Requested record beyond range";
    case kDbaseBeyondEof:
      return "Tried to read beyon EOF";
    case kIoSeekBeyondEof:
      return "Seek beyond EOF";
    case kIoUnexpectedEof:
      return "Unexpected EOF";
    case kIoDiskWriteError:
      return "Disk write error";
    case kIoDirectoryFull:
      return "Directory full";
    case kIoTooManyFiles:
      return "Too many files";
    case kIoRunaway:
      return "The File is runaway?";
    // A code without its own case still gets a text, so the program does not end without a
    // message.
    default:
      return "Undefined error";
  }
}

}  // namespace

void ReportDbaseError(int code) {
  // Zero means success, so a caller may pass a status on without testing it first.
  if (code == 0) return;
  MessageBeep(1);
  MessageBox(DbaseErrorMessage(code), "ERROR / START AGAIN!", MB_ICONSTOP | MB_OK);
  // Comes last because the user must see the message before the program ends.
  ProgramExit(1);
}
