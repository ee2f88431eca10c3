#pragma once

void CommandOpenCopybook();
// The layout rows of the loaded copybook on the console, from the cursor's row.
void ShowCopybookLayout();
