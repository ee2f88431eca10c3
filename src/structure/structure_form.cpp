/*
 * Asks for the length of each field on the console and repeats until the total is accepted. One
 * helper draws the numbered labels and a second reads behind them, so both must place field i on
 * row i + 2 and the END prompt one row below the last field.
 */
#include "structure/structure_form.h"

#include <string>

#include "platform/platform.h"
#include "session/app_state.h"
#include "structure/structure_run.h"

namespace {

constexpr int kEntryColumn = 22;

void ShowForm() {
  ConsoleClear();
  ConsoleGoto(1, 1);
  ConsoleWrite("#fields: ");
  ConsoleWrite(static_cast<int>(app.fieldAmount));
  MessageBox("Please key in structure!", "Check", MB_ICONEXCLAMATION | MB_OK);
  for (int i = 1; i <= app.fieldAmount; ++i) {
    ConsoleGoto(1, i + 2);
    ConsoleWrite("Field No. ");
    ConsoleWrite(i);
    ConsoleGoto(20, i + 2);
    ConsoleWrite(":");
  }
  ConsoleGoto(1, app.fieldAmount + 3);
  ConsoleWrite("END (y/n):");
}

// True when the user ends the form with "Y" or "y".
bool ReadForm() {
  for (int i = 1; i <= app.fieldAmount; ++i) {
    ConsoleGoto(kEntryColumn, i + 2);
    int32_t length = ConsoleReadInt();
    // The table holds 128 lengths; a length typed for a field beyond it is not kept.
    if (i <= kMaxFields) app.fieldLengths[i] = static_cast<int16_t>(length);
  }
  ConsoleGoto(kEntryColumn, app.fieldAmount + 3);
  std::string end = ConsoleReadLine(1);
  return end == "Y" || end == "y";
}

}  // namespace

void AskStructureForm() {
  for (;;) {
    ShowForm();
    // Any answer but yes draws the form again, and the lengths are typed anew from field 1.
    if (!ReadForm()) continue;
    app.netRecLength = FieldLengthTotal();
    // With a recLength of 80, a total of 79 is refused, while 80 or 95 ends the loop.
    if (app.netRecLength >= app.recLength) break;
    MessageBeep(16);
    MessageBox("Maximum RecLength must be: " + std::to_string(app.recLength),
               "ERROR!",
               MB_ICONSTOP | MB_OK);
  }
  app.recLength = app.netRecLength;
}
