// Numbers and names as the status line writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 2000000 as "2,000,000".
std::string Grouped(int64_t value);
// A file size: "812 bytes", "4.2 MB", "218 MB".
std::string SizeText(int64_t bytes);
// A file's name without its folder, as the console shows names (ShownName).
std::string ShownFileName(std::string_view path);
