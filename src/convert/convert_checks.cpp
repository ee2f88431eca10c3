/*
 * Decides whether a data file conversion may start. ConversionMayRun asks the user, puts the
 * estimated output size into app.neededSpace, and then tests disc space, options, buffer sizes and
 * output names, stopping at the first refusal.
 */
#include "convert/convert_checks.h"

#include "convert/copybook_checks.h"
#include "convert/output_guard.h"
#include "convert/record_steps.h"
#include "convert/split_plan.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/mode_words.h"
#include "session/needed_space.h"
#include "session/open_files.h"

namespace {

// Error_Log or Del_Record by itself still counts as nothing to do.
bool NothingToDo() {
  return app.TranslateMode == translate_mode::kNone && app.appendRunNoOption == 0 &&
         app.splitRecords == 0 && app.makeFixOption == 0 && app.insertOption == 0;
}

// Every record is built in a 2000-byte buffer.
bool RecordsFitBuffers() {
  RecordSteps steps = PrepareRecordSteps();
  if (!steps.variable && (app.recLength < 1 || app.recLength > kRecordBufferSize)) {
    Refuse("Record-Length must be 1 to 2000!");
    return false;
  }
  if (LongestRecord(steps) > kRecordBufferSize) {
    Refuse("Converted record longer than 2000 bytes!");
    return false;
  }
  return true;
}

bool OutputsSpareDataFile() {
  // With two or more planned files the names are formed from the stem, so the split names are
  // compared with the data file; otherwise the output name itself is.
  SplitPlan plan = PlanSplit(app.recAmount, app.splitRecords);
  bool hit = plan.files >= 2 ? SplitFilesHitDataFile(SplitNameStem(app.outputFileName), plan.files)
                             : IsOpenDataFile(app.outputFileName);
  if (hit) Refuse("Output file is the open data file!");
  return !hit;
}

}  // namespace

bool ConversionMayRun() {
  if (app.dataFileOpen != 1) {
    Refuse("No  File is Open!");
    return false;
  }
  if (!Question("You want convert a Dat-File ?")) return false;
  // What the options add to every record counts, not only the size of the data file.
  app.neededSpace = EstimateOutputBytes(app.recAmount * OutputRecordBytes(PrepareRecordSteps()));
  if (app.neededSpace > app.freeSpace) {
    Refuse("Not enough Disc-Space!!");
    return false;
  }
  if (NothingToDo()) {
    Refuse("Nothing to do!");
    return false;
  }
  // Each check shows its own box, and && stops at the first failure, so the user sees one refusal
  // and not several.
  return RecordsFitBuffers() && CopybookRunFits() && OutputsSpareDataFile();
}
