#pragma once

// Hands the menu "Tessaro" to the backend: the first step of start-up, which a backend's
// entry may also take alone to learn the menu without starting the program.
void AttachMenu();

// Start-up, then the console's message loop until the program ends.
[[noreturn]] void RunTessaro();
