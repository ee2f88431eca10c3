// The copybook as the open structure.
#pragma once

// Unloads a loaded copybook: structureOpen is 0 and the field lengths are cleared.
void UnloadCopybook();
