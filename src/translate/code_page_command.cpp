// The kCodePage command: the EBCDIC code pages listed on the console, the one in use marked; the
// number typed chooses one.
#include "translate/code_page_command.h"

#include <string>
#include <vector>

#include "datafile/record_display.h"
#include "dbase/record_display.h"
#include "platform/platform.h"
#include "session/app_state.h"
#include "translate/code_page_choice.h"
#include "translate/ebcdic_code_pages.h"

namespace {

constexpr int kListRow = 4;

void ShowList(const std::vector<EbcdicCodePage>& pages) {
  ConsoleClear();
  ConsoleGoto(10, 2);
  ConsoleWrite("EBCDIC Code Pages:");
  for (size_t i = 0; i < pages.size(); ++i) {
    ConsoleGoto(10, kListRow + static_cast<int>(i));
    ConsoleWrite(static_cast<int>(i + 1), 2);
    ConsoleWrite(pages[i].name == app.ebcdicCodePage ? " * " : "   ");
    ConsoleWrite(pages[i].name);
  }
  // Leaves one row blank below the list: 21 pages fill rows 4 to 24, so row becomes 26. The prompt
  // then goes to row 27, or to row 28 when the notice takes row 26.
  int row = kListRow + static_cast<int>(pages.size()) + 1;
  if (StartDirHasOwnTables()) {
    ConsoleGoto(10, row++);
    ConsoleWrite("The start-up directory holds its own tables: they stay in use!");
  }
  ConsoleGoto(10, row + 1);
  ConsoleWrite("Code Page (No., 0 = keep): ");
}

}  // namespace

// An open data file goes before an open table; with neither open, the screen is left cleared.
void ShowFileAgain() {
  ConsoleClear();
  if (app.dataFileOpen == 1) {
    ShowFirstPage();
  } else if (app.dbaseOpen == 1) {
    ShowDbaseRecord(app.dbaseTable);
  }
}

void CommandCodePage() {
  const std::vector<EbcdicCodePage>& pages = EbcdicCodePages();
  ShowList(pages);
  int32_t number = ConsoleReadInt();
  // The list counts from 1, so number 1 is pages[0]. A number outside the list, 0 included, keeps
  // the current page.
  if (number >= 1 && number <= static_cast<int32_t>(pages.size())) {
    TakeCodePage(pages[number - 1].name);
  }
  ShowFileAgain();
}
