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
#include "datafile/open.h"
#include "dbase/display.h"
#include "report/info.h"
#include "report/print.h"
#include "session/app_state.h"
#include "session/run_report.h"
#include "structure/search.h"
#include "structure/structure_file.h"
#include "translate/code_page_commands.h"
#include "translate/translate_commands.h"

namespace {

struct CommandHandler {
  int command;
  void (*run)();
};

constexpr CommandHandler kHandlers[] = {
    {400, CommandOriginal},
    {401, CommandAscii},
    {403, CommandEbcdic},
    {404, CommandFixRecLength},
    {405, CommandVariableRecLength},
    {101, CommandOpenDbase},
    {105, CommandOpenDataFile},
    {802, CommandOpenStructure},
    {804, CommandOpenCopybook},
    {109, CommandConvertDbase},
    {111, CommandConvertDataFile},
    {115, CommandExportCsv},
    {113, CommandPrintStruc},
    {114, CommandInfoStruc},
    {112, CommandClose},
    {104, CommandExit},
    {201, [] { CommandTranslate(201); }},
    {202, [] { CommandTranslate(202); }},
    {203, [] { CommandTranslate(203); }},
    {204, [] { CommandTranslate(204); }},
    {205, [] { CommandTranslate(205); }},
    {206, [] { CommandTranslate(206); }},
    {207, [] { CommandTranslate(207); }},
    {208, [] { CommandTranslate(208); }},
    {209, CommandCodePage},
    {210, CommandGuessCodePage},
    {301, CommandDeletedRecords},
    {302, CommandAppendRunNo},
    {304, CommandSplitFile},
    {500, CommandMakeFix},
    {503, CommandErrorLog},
    {505, CommandPrefix},
    {506, CommandSuffix},
    {600, CommandSample},
    {107, CommandForward},
    {108, CommandBackward},
    {903, CommandPosition},
    {110, CommandGoto},
    {901, CommandHelpIndex},
    {999, CommandAbout},
};

}  // namespace

int32_t DispatchCommand(WindowHandle window, uint16_t message, uint16_t wParam, int32_t lParam) {
  if (message == WM_COMMAND) {
    for (const CommandHandler& handler : kHandlers) {
      if (handler.command == wParam) {
        StartStatusAction();
        handler.run();
        return 0;
      }
    }
  }
  return app.previousWindowProc(window, message, wParam, lParam);
}
