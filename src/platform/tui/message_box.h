// The modal message box, also used by the backend's own dialogs.
#pragma once

#include <string>

// Style and answer as MessageBox; the texts are already wide.
int RunMessageBox(const std::wstring& text, const std::wstring& caption, int style);
