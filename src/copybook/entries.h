// The data description entries of a copybook, clause by clause.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "copybook/picture.h"
#include "copybook/source_text.h"
#include "session/copybook_layout.h"

struct Entry {
  int level = 0;
  int line = 0;
  std::string name;  // FILLER when the entry has none
  std::optional<Picture> picture;
  std::string pictureWord;
  std::optional<Usage> usage;
  std::string usageWord;
  std::optional<SignPlace> sign;
  int occurs = 0;  // 0 without an OCCURS clause
  std::string redefines;
};

// The refusal text that names the line and the word.
std::string CannotRead(int line, const std::string& word);

// The entries of levels 01 to 49; levels 66, 77 and 88 are left out. False with the refusal in
// `error` for a construct it cannot read.
bool ReadEntries(const std::vector<Word>& words, std::vector<Entry>& entries, std::string& error);
