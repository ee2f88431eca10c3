#include "app/app_state.h"
#include "datafile/open.h"

void DeriveOutputNames() {
  std::string base = app.chosenTitle;
  // An eight-character name with a three-character extension keeps eight characters once
  // "c" is appended.
  if (base.size() > 11) base.erase(1, 1);
  // The last four characters are taken to be the dot and the extension.
  if (base.size() >= 4) base.erase(base.size() - 4);
  app.baseName = base;
  app.outputFileName = base + "c" + ".dat";
  app.structureOutputName = base + ".str";
  app.sampleFileName = base + ".spl";
}
