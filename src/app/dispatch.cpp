/*
 * Routes the menu commands of the console window to their handlers. DispatchCommand looks up the
 * number of a WM_COMMAND message in kHandlers and runs the first match; whatever finds no match
 * goes to app.previousWindowProc. That pointer must be set before the message loop starts, because
 * it is called without a test.
 */
#include "app/dispatch.h"

#include "app/close_commands.h"
#include "app/setting_commands.h"
#include "convert/csv_export.h"
#include "convert/data_convert.h"
#include "convert/dbase_convert.h"
#include "convert/insert_text.h"
#include "convert/sample_file.h"
#include "copybook/load_command.h"
#include "datafile/navigation.h"
#include "datafile/open_commands.h"
#include "dbase/open_command.h"
#include "report/info.h"
#include "report/print.h"
#include "session/app_state.h"
#include "session/menu_table.h"
#include "session/run_report.h"
#include "structure/make_fix_commands.h"
#include "structure/search.h"
#include "structure/structure_file.h"
#include "translate/code_page_command.h"
#include "translate/guess_command.h"
#include "translate/translate_commands.h"

namespace {

struct CommandHandler {
  int command;
  void (*run)();
};

// A new menu item needs a row here, or its command falls through to the previous window procedure.
// The handlers take no arguments, so the translate items share CommandTranslate through lambdas
// that capture nothing, which lets them convert to plain function pointers.
constexpr CommandHandler kHandlers[] = {
    {kOriginal, CommandOriginal},
    {kAscii, CommandAscii},
    {kEbcdic, CommandEbcdic},
    {kFixRecLength, CommandFixRecLength},
    {kVariableRecLength, CommandVariableRecLength},
    {kOpenDbase, CommandOpenDbase},
    {kOpenDataFile, CommandOpenDataFile},
    {kOpenStructure, CommandOpenStructure},
    {kOpenCopybook, CommandOpenCopybook},
    {kConvertDbase, CommandConvertDbase},
    {kConvertDataFile, CommandConvertDataFile},
    {kExportCsv, CommandExportCsv},
    {kPrintStruc, CommandPrintStruc},
    {kInfoStruc, CommandInfoStruc},
    {kClose, CommandClose},
    {kExit, CommandExit},
    {kNoTranslate, [] { CommandTranslate(kNoTranslate); }},
    {kEbcToAsc, [] { CommandTranslate(kEbcToAsc); }},
    {kEbcToAns, [] { CommandTranslate(kEbcToAns); }},
    {kAscToEbc, [] { CommandTranslate(kAscToEbc); }},
    {kAnsToEbc, [] { CommandTranslate(kAnsToEbc); }},
    {kAnsToAsc, [] { CommandTranslate(kAnsToAsc); }},
    {kAscToAns, [] { CommandTranslate(kAscToAns); }},
    {kCustomer, [] { CommandTranslate(kCustomer); }},
    {kCodePage, CommandCodePage},
    {kGuessCodePage, CommandGuessCodePage},
    {kDelRecord, CommandDeletedRecords},
    {kAppendRunNo, CommandAppendRunNo},
    {kSplitFile, CommandSplitFile},
    {kMakeFix, CommandMakeFix},
    {kErrorLog, CommandErrorLog},
    {kPrefix, CommandPrefix},
    {kSuffix, CommandSuffix},
    {kSample, CommandSample},
    {kForward, CommandForward},
    {kBackward, CommandBackward},
    {kPosition, CommandPosition},
    {kGoto, CommandGoto},
    {kHelpIndex, CommandHelpIndex},
    {kAbout, CommandAbout},
};

}  // namespace

int32_t DispatchCommand(WindowHandle window, uint16_t message, uint16_t wParam, int32_t lParam) {
  if (message == WM_COMMAND) {
    for (const CommandHandler& handler : kHandlers) {
      if (handler.command == wParam) {
        // Comes before the handler, so the status action has already begun when the handler does
        // its work or shows a box.
        StartStatusAction();
        handler.run();
        // Returning here ends the message: the console's own procedure does not see a command that
        // was handled.
        return 0;
      }
    }
  }
  return app.previousWindowProc(window, message, wParam, lParam);
}
