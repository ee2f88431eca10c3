#pragma once

void CommandOpenCopybook();
// Reads chosenPath as a copybook and makes it the open structure, or refuses it.
void LoadCopybook();
// The layout rows of the loaded copybook on the console, from the cursor's row.
void ShowCopybookLayout();
