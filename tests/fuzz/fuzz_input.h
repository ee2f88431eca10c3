// A fuzz input: the answers of one session, then the files it works on, each part after the
// separator. A part missing at the end leaves its file as the target's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kFileSeparator = "##file##";

struct FuzzInput {
  std::string answers;
  std::vector<std::string> files;
};

FuzzInput SplitFuzzInput(std::string_view bytes);
std::string JoinFuzzInput(const FuzzInput& input);
