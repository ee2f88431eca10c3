#include "session/reset_options.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/loaded_copybook.h"
#include "session/mode_words.h"
#include "session/open_files.h"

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
  CheckMenuItem(app.mainMenu, 201, MF_CHECKED);
  for (int command = 202; command <= 208; ++command) {
    CheckMenuItem(app.mainMenu, command, MF_UNCHECKED);
  }
  app.TranslateMode = translate_mode::kNone;
  CheckMenuItem(app.mainMenu, 400, MF_CHECKED);
  CheckMenuItem(app.mainMenu, 401, MF_UNCHECKED);
  CheckMenuItem(app.mainMenu, 403, MF_UNCHECKED);
  app.FileTyp = file_typ::kOriginal;
  CheckMenuItem(app.mainMenu, 301, MF_CHECKED);
  app.includeDeletedOption = 1;
  CheckMenuItem(app.mainMenu, 302, MF_UNCHECKED);
  app.appendRunNoOption = 0;
  CheckMenuItem(app.mainMenu, 304, MF_UNCHECKED);
  app.splitRecords = 0;
  app.RecordFormat = record_format::kFix;
  CheckMenuItem(app.mainMenu, 404, MF_CHECKED);
  CheckMenuItem(app.mainMenu, 405, MF_UNCHECKED);
  app.makeFixOption = 0;
  CheckMenuItem(app.mainMenu, 500, MF_UNCHECKED);
  app.errorLogOption = 0;
  CheckMenuItem(app.mainMenu, 503, MF_UNCHECKED);
  UnloadCopybook();
  app.fieldLengths.fill(0);
  UnloadStructure();
  app.fieldDelimiter = " ";
  app.recordDelimiter = "\n";
  app.textDelimiter = " ";
  app.insertText.fill(0);
  app.InsertMode = insert_mode::kNone;
  CheckMenuItem(app.mainMenu, 505, MF_UNCHECKED);
  app.insertOption = 0;
  CheckMenuItem(app.mainMenu, 506, MF_UNCHECKED);
  app.insertLength = 0;
}
