#include "app/app_state.h"
#include "platform/platform.h"
#include "translate/table_file.h"
#include "translate/translation.h"

bool LoadTable(const std::string& fileName, std::array<unsigned char, 256>& table) {
  CloseTableFile();
  SetCurrentDir(app.startDir);
  if (!FileExists(fileName)) {
    ShowMissingTable(fileName);
    // Relative output names must keep pointing at the folder of the last chosen file.
    SetCurrentDir(app.currentDir);
    return false;
  }
  ReadTableFile(fileName, table);
  SetCurrentDir(app.currentDir);
  return true;
}
