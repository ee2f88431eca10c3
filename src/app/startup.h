#pragma once

// Start-up, then the console's message loop until the program ends.
[[noreturn]] void RunTessaro();
