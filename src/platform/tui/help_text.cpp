/*
 * Turns the help file's plain text into lines, headings and links, finds that file on disk, and
 * reports where the table files are. ParseHelpText works in two passes, because an index line
 * usually stands above the heading it names: all headings must be known before links can be
 * matched.
 */
#include "platform/tui/help_text.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "platform/platform.h"
#include "platform/text_lines.h"
#include "platform/trim_blanks.h"
#include "platform/tui/text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTabWidth = 8;

constexpr const char* kTableFiles[] = {
    "ebctoans.con", "ebctoasc.con", "anstoebc.con", "asctoebc.con", "customer.con"};

std::wstring ExpandTabs(std::string_view line) {
  std::string expanded;
  for (char c : line) {
    if (c == '\t') {
      // Pads to the next multiple of 8: after 10 characters a tab adds 6 spaces.
      expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
    } else if (c != '\r') {
      expanded += c;
    }
  }
  return WideFromUtf8(expanded);
}

bool IsUnderline(const std::wstring& line) {
  // One or two marks are not enough, so a lone dash stays ordinary text.
  if (line.size() < 3) return false;
  wchar_t mark = line[0];
  if (mark != L'-' && mark != L'=') return false;
  return line.find_first_not_of(mark) == std::wstring::npos;
}

}  // namespace

HelpText ParseHelpText(std::string_view utf8) {
  HelpText text;
  for (std::string_view line : TextLines(utf8)) text.lines.push_back(ExpandTabs(line));
  text.headings.assign(text.lines.size(), false);
  std::map<std::wstring, int, std::less<>> topics;
  // Stops one short, as the last line has no line below it to underline it.
  for (size_t i = 0; i + 1 < text.lines.size(); ++i) {
    const std::wstring& line = text.lines[i];
    if (!line.empty() && line[0] != L' ' && !IsUnderline(line) && IsUnderline(text.lines[i + 1])) {
      text.headings[i] = true;
      // emplace keeps the first entry, so when two headings share a text, links go to the upper
      // one.
      topics.emplace(TrimBlanks(line), static_cast<int>(i));
    }
  }
  for (size_t i = 0; i < text.lines.size(); ++i) {
    // A heading would otherwise match its own text and link to itself.
    if (text.headings[i]) continue;
    auto topic = topics.find(TrimBlanks(text.lines[i]));
    if (topic != topics.end()) text.links.push_back({static_cast<int>(i), topic->second});
  }
  return text;
}

std::optional<std::string> FindHelpFile(const std::string& name) {
  std::error_code error;
  // An absolute path is taken as it is, with no search through the data folders.
  if (fs::path(name).is_absolute()) {
    if (fs::is_regular_file(name, error)) return name;
    return std::nullopt;
  }
  std::string path = FindDataFile(StartUpDir(), name);
  if (path.empty()) return std::nullopt;
  return path;
}

std::string TablesLine() {
  std::string found;
  std::string missing;
  for (const char* table : kTableFiles) {
    std::string path = FindDataFile(StartUpDir(), table);
    std::string folder = fs::path(path).parent_path().string();
    if (path.empty()) {
      missing += (missing.empty() ? "" : ", ") + std::string(table);
    } else if (found.find(folder) == std::string::npos) {
      found += (found.empty() ? "" : ", ") + folder;
    }
  }
  std::string line = "Tables: " + (found.empty() ? std::string("none found") : found);
  // The folders searched are listed only when a table is missing.
  if (missing.empty()) return line;
  std::string looked;
  for (const std::string& folder : DataFolders(StartUpDir())) {
    if (!folder.empty()) looked += (looked.empty() ? "" : ", ") + folder;
  }
  return line + ". Missing " + missing + ", looked in " + looked;
}
