// Boxes, menu marks, help and the file dialog of the fuzz backend.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz_answers.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// The target's own files first, in their order, so that a seed's choice stays put; then
// every other ordinary file of the folder (tables, and what the session wrote).
std::vector<fs::path> Offered() {
  fs::path folder = GetCurrentDir();
  std::vector<fs::path> offered;
  for (const std::string& name : AnswerTarget().files) {
    if (fs::is_regular_file(folder / name)) offered.push_back(folder / name);
  }
  std::vector<fs::path> others;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() &&
        std::find(offered.begin(), offered.end(), entry.path()) == offered.end()) {
      others.push_back(entry.path());
    }
  }
  std::sort(others.begin(), others.end());
  offered.insert(offered.end(), others.begin(), others.end());
  return offered;
}

}  // namespace

int MessageBox(const std::string&, const std::string&, int style) {
  if ((style & 0x0F) != MB_YESNO) return IDOK;
  return TakeAnswer() % 2 ? IDNO : IDYES;
}

void MessageBeep(int) {}

void CheckMenuItem(MenuHandle, int, int) {}

void WinHelp(const std::string&, int, int) {}

// The last choice cancels.
bool ChooseFile(const FileDialog&, ChosenFile& chosen) {
  std::vector<fs::path> offered = Offered();
  size_t choice = TakeAnswer() % (offered.size() + 1);
  if (choice == offered.size()) return false;
  chosen.path = offered[choice].string();
  chosen.title = offered[choice].filename().string();
  SetCurrentDir(offered[choice].parent_path().string());
  return true;
}
