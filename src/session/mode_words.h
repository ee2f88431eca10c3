// The keyword settings' words. The fields hold them as texts, as the status line and the
// structure files show them; code compares them only through these names, so that a word
// mistyped does not compile.
#pragma once

// Records are variable when RecordFormat is "VARIABLE" or the Make_Fix option is on.
bool RecordsAreVariable();
