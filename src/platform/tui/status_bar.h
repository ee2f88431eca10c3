// The status line on the last row of the screen, below the console and its scroll bar.
#pragma once

constexpr int kStatusRows = 1;

// Asks the core what to show and draws it.
void DrawStatusLine();
