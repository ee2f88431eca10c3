// Opening a data file by the loaded copybook.
#pragma once

// With a copybook loaded: asks whether to use it. Yes takes the record layout from it and
// returns true; No unloads it and returns false, and the file is opened as without one.
bool OpenByCopybook();
