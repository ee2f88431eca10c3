/*
 * Closes the table file an earlier load left open, then looks for the new one; when it is missing,
 * `table` keeps its old contents.
 */
#include "translate/load_table.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/open_files.h"
#include "translate/table_file.h"

bool LoadTable(const std::string& fileName, ByteTable& table) {
  CloseTableFile();
  std::string path = FindDataFile(app.startDir, fileName);
  if (path.empty()) {
    ShowMissingTable(fileName);
    return false;
  }
  ReadTableFile(path, table);
  return true;
}
