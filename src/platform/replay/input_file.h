// The input file named on the command line, which `input` actions choose.
#pragma once

#include <string>

// `path` is absolute, so that it holds wherever the run starts.
void SetInputFile(const std::string& path);
