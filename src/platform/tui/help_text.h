// The help file as the viewer shows it: plain text whose topics are underlined headings and
// whose index lines name those topics.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HelpLink {
  int line;    // the index line
  int target;  // the heading it names
};

struct HelpText {
  std::vector<std::wstring> lines;
  std::vector<bool> headings;  // per line
  std::vector<HelpLink> links;
};

// A heading is a line that starts in the first column and is followed by a line of only "-"
// or "="; every other line whose trimmed text is a heading's text links to it.
HelpText ParseHelpText(std::string_view utf8);

// The help file, in the first of the data folders that holds it.
std::optional<std::string> FindHelpFile(const std::string& name);

// One line that says where the .con tables were found and, when one is missing, where it was
// looked for. UTF-8, as the names on disk are.
std::string TablesLine();
