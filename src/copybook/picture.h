// A PICTURE character-string of the symbols X, A, 9, S, V and P, with repeat counts.
#pragma once

#include <optional>
#include <string>

struct Picture {
  bool numeric = false;
  bool isSigned = false;
  int characters = 0;  // an alphanumeric picture: its X, A and 9 positions
  int digits = 0;      // a numeric picture: its 9s
  int scale = 0;       // as CopybookField::scale
};

// Nothing for a string it cannot read: another symbol, a misplaced S, V or P, no digit.
std::optional<Picture> ParsePicture(const std::string& text);
