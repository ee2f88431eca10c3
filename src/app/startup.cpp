/*
 * Starts the program: menu, directories and code page first, then the console, and last the
 * message loop, which hands its messages to DispatchCommand.
 */
#include "app/startup.h"

#include "app/dispatch.h"
#include "app/status_line.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"
#include "session/menu_table.h"
#include "translate/code_page_choice.h"

namespace {

constexpr char kTitle[] = "Tessaron v1.2e - TextMode";

}  // namespace

void AttachMenu() { SetMenu(MenuBar()); }

void RunTessaro() {
  AttachMenu();
  app.startDir = StartUpDir();
  app.currentDir = app.startDir;
  app.ebcdicCodePage = SavedCodePage();
  if (FindDataFile(app.startDir, "customer.con").empty()) {
    MessageBeep(16);
    StopBox("Working directory isn`t correct! ");
  }
  // The remaining start-up values are AppState's own initialisers.
  SetStatusLineSource(CurrentStatusLine);
  ConsoleInit(kTitle);
  app.mainMenu = 1;
  // DispatchCommand passes on through this pointer what it does not handle, so it is set before
  // the loop runs.
  app.previousWindowProc = ConsoleWindowProc;
  ConsoleMessageLoop(DispatchCommand);
}
