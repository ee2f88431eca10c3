#include "session/reset_options.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/loaded_copybook.h"
#include "session/open_files.h"
#include "session/option_marks.h"

namespace {

// The field lengths belonged to the loaded structure: without them it is no longer offered.
// The shared text file is closed only when it still reads the structure, not when a
// conversion writes its output there.
void UnloadStructure() {
  if (app.structureOpen != 1) return;
  if (TextIsOpen(app.sharedText) && !app.sharedText.writing) TextClose(app.sharedText);
  app.structureOpen = 0;
}

}  // namespace

void ResetOptions() {
  CloseTableFile();
  CloseOpenDataFile();
  SetTranslateMode(kNoTranslate);
  SetFileTyp(kOriginal);
  SetIncludeDeleted(true);
  SetAppendRunNo(false);
  SetSplitFile(false);
  SetRecordFormat(kFixRecLength);
  SetMakeFix(false);
  SetErrorLog(false);
  UnloadCopybook();
  app.fieldLengths.fill(0);
  UnloadStructure();
  app.fieldDelimiter = " ";
  app.recordDelimiter = "\n";
  app.textDelimiter = " ";
  ClearInsert();
}
