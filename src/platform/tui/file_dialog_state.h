// The file dialog's state and layout, and the steps that change what it shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/tui/file_listing.h"
#include "platform/tui/line_edit.h"

enum class Focus { Name, Files, Folders, Types, Ok, Cancel };

constexpr std::wstring_view kOkButton = L"[  OK  ]";
constexpr std::wstring_view kCancelButton = L"[ Cancel ]";

struct ListState {
  int selected = 0;
  int top = 0;
};

struct Dialog {
  const FileDialog& request;
  std::vector<FileFilter> types;  // the custom filter first, when there is one
  int type = 0;
  std::string patterns;  // what the file list shows: the type's, or a typed wildcard
  std::filesystem::path folder;
  FolderListing listing;
  LineEdit name;
  Focus focus = Focus::Name;
  ListState files;
  ListState folders;
};

// Where everything stands on a terminal of the current size.
struct Layout {
  int top, left, height, width;
  int columnA, widthA;  // the name, the files and the filter list
  int columnB, widthB;  // the folder, its subfolders and the buttons
  int fieldRow;
  int listTop, listHeight;
  int typeRow;
  int okLeft, cancelLeft;
};

Layout LayoutOf();
int ListRows(const Layout& layout);

void SetFolder(Dialog& dialog, std::filesystem::path folder);
// The lists' views for the terminal's size: the selection in sight, no empty rows at the end.
void FitLists(Dialog& dialog);
void SetType(Dialog& dialog, int type);
void MoveFocus(Dialog& dialog, int step);
// Selecting a file puts its name into the name field.
void SelectFile(Dialog& dialog, int index);
void SelectFolder(Dialog& dialog, int index);
void OpenSelectedFolder(Dialog& dialog);

void DrawFileDialog(const Dialog& dialog);
