#include "app/app_state.h"
#include "platform/platform.h"
#include "translate/table_file.h"
#include "translate/translation.h"

bool LoadTable(const std::string& fileName, std::array<unsigned char, 256>& table) {
  CloseTableFile();
  std::string path = FindDataFile(app.startDir, fileName);
  if (path.empty()) {
    ShowMissingTable(fileName);
    return false;
  }
  ReadTableFile(path, table);
  return true;
}
