/*
 * Reads app afresh at each call, so a changed setting counts at once.
 */
#include "session/mode_words.h"

#include "session/app_state.h"

bool RecordsAreVariable() { return app.RecordFormat == "VARIABLE" || app.makeFixOption == 1; }
