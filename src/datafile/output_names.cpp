#include "datafile/output_names.h"

#include "session/app_state.h"
#include "session/name_stem.h"

void DeriveOutputNames() {
  std::string base = app.chosenTitle;
  // An eight-character name with a three-character extension keeps eight characters once
  // "c" is appended.
  if (CharacterCount(base) > 11) EraseSecondCharacter(base);
  base = NameStem(base);
  app.baseName = base;
  app.outputFileName = base + "c" + ".dat";
  app.structureOutputName = base + ".str";
  app.sampleFileName = base + ".spl";
}
