// The words of a copybook, each with its line, in fixed or free source format.
#pragma once

#include <string>
#include <vector>

struct Word {
  std::string text;     // a literal keeps its quotes
  int line = 0;         // from 1
  bool period = false;  // the separator period that ends an entry
};

// Fixed format (a sequence area in columns 1-6, an indicator in column 7, code in 8-72) when
// every line fits it; else free format. `*>` starts a comment in both.
std::vector<Word> CopybookWords(const std::string& text);
