/*
 * Defines the one app record, starting with its members' default values.
 */
#include "session/app_state.h"

AppState app;
