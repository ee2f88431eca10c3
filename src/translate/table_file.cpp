#include "translate/table_file.h"

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/dialog_steps.h"

void ReadTableFile(const std::string& path, ByteTable& table) {
  TextOpenRead(app.tableFile, path);
  app.tableFileOpen = 1;
  // Every byte is an entry, CR, LF and Ctrl+Z included; reading past the end gives 0x1A.
  for (unsigned char& entry : table)
    entry = static_cast<unsigned char>(TextReadChar(app.tableFile));
}

void ShowMissingTable(const std::string& fileName) {
  StopBox("`" + fileName + "` doesn`t exists! ");
}
