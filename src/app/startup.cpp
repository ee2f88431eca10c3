#include "app/startup.h"

#include "app/app_state.h"
#include "app/dialog_steps.h"
#include "app/dispatch.h"
#include "platform/platform.h"

namespace {

constexpr char kTitle[] = "Tessaron v1.2e - TextMode";

}  // namespace

void RunTessaro() {
  app.startDir = StartUpDir();
  app.currentDir = app.startDir;
  if (FindDataFile(app.startDir, "customer.con").empty()) {
    MessageBeep(16);
    StopBox("Working directory isn`t correct! ");
  }
  // The remaining start-up values are AppState's own initialisers.
  ConsoleInit(kTitle);
  app.consoleWindow = 1;
  app.mainMenu = 1;
  app.previousWindowProc = ConsoleWindowProc;
  ConsoleMessageLoop(DispatchCommand);
}
