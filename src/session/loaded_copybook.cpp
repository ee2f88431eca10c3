/*
 * Resets a loaded copybook and its structure fields, leaving any other structure alone.
 */
#include "session/loaded_copybook.h"

#include "session/app_state.h"

void UnloadCopybook() {
  if (app.copybookOpen != 1) return;
  app.copybookOpen = 0;
  app.copybook = {};
  app.structureOpen = 0;
  app.structRecLength = 0;
  app.fieldLengths.fill(0);
}
