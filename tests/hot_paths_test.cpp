// The fast paths of the long runs against plain byte-by-byte loops written here: the same
// figures and bytes for inputs at the edges (a line across a read block, NUL and Ctrl+Z bytes,
// lone CR and LF, a last line without its end, lines longer than a record buffer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbase_builder.h"
#include "replay_harness.h"

namespace {

constexpr size_t kLongestLine = 1999;
constexpr size_t kBlock = 64 * 1024;
// A file this long has its blocks read ahead.
constexpr size_t kReadAhead = 9 * 1024 * 1024;

struct LineFigures {
  size_t longest = 0;
  size_t count = 0;
};

bool IsUnixText(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size() && i < 2000; ++i) {
    if (bytes[i] == '\r') return false;
    if (bytes[i] == '\n') return true;
  }
  return false;
}

// A line ends at CR (and one LF after it is skipped) or, in a Unix text, at LF; Ctrl+Z ends
// the text; a line counts up to its first NUL and at most kLongestLine bytes. The longest
// starts as the record the first line feed ends.
LineFigures ScanLines(const std::string& bytes) {
  const char lineEnd = IsUnixText(bytes) ? '\n' : '\r';
  LineFigures figures;
  figures.longest = bytes.find('\n') + 1;
  size_t at = 0;
  while (at < bytes.size() && bytes[at] != '\x1A') {
    size_t length = 0;
    bool cut = false;
    for (; at < bytes.size() && bytes[at] != lineEnd && bytes[at] != '\x1A'; ++at) {
      if (bytes[at] == '\0' || length == kLongestLine) cut = true;
      if (!cut) ++length;
    }
    if (at < bytes.size() && bytes[at] == lineEnd) {
      ++at;
      if (lineEnd == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    }
    figures.longest = std::max(figures.longest, length);
    ++figures.count;
  }
  return figures;
}

std::string Lines(size_t count, size_t length, const std::string& end) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += std::string(length, char('a' + i % 26)) + end;
  return bytes;
}

std::string RowAfter(const std::string& transcript, const std::string& label) {
  size_t at = transcript.find("|" + label);
  if (at == std::string::npos) return "";
  at += label.size() + 1;
  return transcript.substr(at, transcript.find('\n', at) - at);
}

TEST(HotPaths, LineScanCountsAsTheReadLoop) {
  std::string acrossBlock = Lines(kBlock / 80, 78, "\r\n") + std::string(300, 'x') + "\r\nend\r\n";
  std::string nulInLines = std::string("ab\0cd\r\n", 7) + Lines(3, 10, "\r\n") +
                           std::string("\0\0\0\r\n", 5) + Lines(kBlock / 12, 10, "\r\n");
  nulInLines[kBlock - 3] = '\0';
  // Lines of 99 bytes and CR LF, and at block ends: a CR LF split, a lone CR, a bare LF.
  std::string crLfAcrossBlocks = Lines(kReadAhead / 101, 99, "\r\n");
  crLfAcrossBlocks.replace(3 * kBlock - 1, 2, "\r\n");
  crLfAcrossBlocks.replace(5 * kBlock - 1, 2, "\ry");
  crLfAcrossBlocks.replace(7 * kBlock - 1, 2, "x\n");
  std::string nulAndCtrlZLater = Lines(kReadAhead / 40, 38, "\r\n");
  nulAndCtrlZLater[3 * kBlock + 5] = '\0';
  nulAndCtrlZLater[4 * kBlock - 1] = '\0';
  nulAndCtrlZLater[5 * kBlock + 17] = '\x1A';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CR LF lines", Lines(40, 20, "\r\n")},
      {"a line across the read block", acrossBlock},
      {"NUL bytes cut what a line counts", nulInLines},
      {"NUL bytes across blocks", Lines(2000, 50, std::string("\0x\r\n", 4))},
      {"Ctrl+Z ends the text", Lines(5, 8, "\r\n") + "\x1A" + Lines(5, 30, "\r\n")},
      {"Ctrl+Z inside a line",
       "abc\r\nde\x1A"
       "fgh\r\n"},
      {"Ctrl+Z past the first block", Lines(kBlock / 10 + 5, 8, "\r\n") + "\x1Azz\r\n"},
      {"lone CR", "ab\rcd\re\r\n"},
      {"a bare LF in a DOS line is data", "ab\r\ncd\nef\r\n"},
      {"Unix lines", Lines(100, 33, "\n")},
      {"Unix lines keep a CR", "abc\ndef\r\ng\n"},
      {"a last line without its end", Lines(3, 12, "\r\n") + "tail"},
      {"lines longer than a record buffer",
       "x\r\n" + Lines(3, 4500, "\r\n") + Lines(2, 1999, "\r\n")},
      {"a long Unix line across blocks", "x\n" + Lines(1, 70000, "\n") + "z\n"},
      // Files long enough that their blocks are read ahead, with the edges at block ends.
      {"CR LF lines over many blocks", Lines(kReadAhead / 80, 78, "\r\n")},
      {"a CR LF split, a lone CR and a bare LF at block ends", crLfAcrossBlocks},
      {"NUL and Ctrl+Z blocks on", nulAndCtrlZLater},
      {"a last line without its end blocks on", Lines(kReadAhead / 82, 80, "\r\n") + "tail"},
      {"Unix lines over many blocks", Lines(kReadAhead / 34, 33, "\n")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    dir.Write("customer.con", "");
    dir.Write("data.dat", bytes);
    ReplayResult run =
        RunReplay(dir.path(), "menu 405\nyes\nmenu 105\nfile data.dat\nok\nshow\nok\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    LineFigures expected = ScanLines(bytes);
    EXPECT_EQ(RowAfter(run.transcript, " max. RecLength:"), std::to_string(expected.longest));
    EXPECT_EQ(RowAfter(run.transcript, " Rec_Amount    :"), std::to_string(expected.count));
  }
}

// The dBASE conversion without translation: each record less its deletion flag, NUL bytes as
// blanks, the running number and CR LF; deleted records dropped unless they are included.
std::string ConvertTable(const std::vector<std::string>& records,
                         bool runningNumbers,
                         bool includeDeleted) {
  std::string out;
  int number = 1;
  for (const std::string& record : records) {
    if (record[0] != '*' || includeDeleted) {
      for (size_t i = 1; i < record.size(); ++i) out += record[i] == '\0' ? ' ' : record[i];
      if (runningNumbers) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%07d", number);
        out += digits;
      }
      out += "\r\n";
    }
    ++number;
  }
  return out;
}

TEST(HotPaths, DbaseConversionWritesAsTheRecordLoop) {
  // 100-byte records: blocks of many records end inside a record.
  const std::vector<TestField> fields = {{"NAME", 'C', 60}, {"CITY", 'C', 39}};
  std::vector<std::string> records;
  for (int i = 0; i < 1500; ++i) {
    std::string record = TestRecord(
        i % 7 == 3 ? '*' : ' ', fields, {"NAME " + std::to_string(i), "CITY " + std::to_string(i)});
    if (i % 5 == 0) record[10] = '\0';
    if (i % 11 == 0) record.replace(40, 20, std::string(20, '\0'));
    records.push_back(record);
  }
  struct Case {
    const char* name;
    std::string options;
    bool runningNumbers;
    bool includeDeleted;
  };
  const Case cases[] = {
      {"as stored", "", false, true},
      {"running numbers", "menu 302\nyes\nyes\n", true, true},
      {"deleted records dropped", "menu 301\nno\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    InstallCustomerTable(dir);
    dir.Write("table.dbf", Dbase3Table(fields, records));
    ReplayResult run =
        RunReplay(dir.path(), c.options + "menu 101\nfile table.dbf\nmenu 109\nyes\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(dir.Read("table.dat"), ConvertTable(records, c.runningNumbers, c.includeDeleted));
  }
  // A table that ends inside a record past the first block: the whole records before it.
  TempDir dir;
  InstallCustomerTable(dir);
  std::string table = Dbase3Table(fields, records);
  table.resize(table.size() - 100 * 600 - 37);
  dir.Write("table.dbf", table);
  ReplayResult run = RunReplay(dir.path(), "menu 101\nfile table.dbf\nmenu 109\nyes\nmenu 104\n");
  EXPECT_NE(run.transcript.find("Table ends early: 899 of 1500 Records found!"), std::string::npos);
  EXPECT_EQ(
      dir.Read("table.dat"),
      ConvertTable(std::vector<std::string>(records.begin(), records.begin() + 899), false, true));
}

// Make_Fix from a structure file: each field padded with blanks to its length, a text
// delimiter made a blank, NUL bytes made blanks, CR LF after each record.
std::string LayOut(const std::vector<std::string>& lines,
                   const std::vector<int>& lengths,
                   char textDelimiter) {
  int total = 0;
  for (int length : lengths) total += length;
  std::string out;
  for (const std::string& line : lines) {
    std::string record(static_cast<size_t>(total), ' ');
    size_t position = 0;
    size_t field = 0;
    size_t fieldBytes = 0;
    for (char byte : line) {
      if (byte == ';') {
        position += lengths[field++] - fieldBytes;
        fieldBytes = 0;
        continue;
      }
      if (byte == textDelimiter || byte == '\0') byte = ' ';
      if (position < record.size()) record[position] = byte;
      ++position;
      ++fieldBytes;
    }
    out += record + "\r\n";
  }
  return out;
}

TEST(HotPaths, MakeFixLaysOutAsTheByteLoop) {
  // Fields shorter and longer than a block of 16 bytes.
  const std::vector<int> lengths = {8, 3, 40, 1};
  std::string structure =
      "File Name        :  data.txt\r\nNumber of Records:  3000\r\nSize of File     :  0\r\n"
      "Length Record    :  52\r\n";
  for (size_t i = 0; i < lengths.size(); ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Field #%3zu:    %d\r\n", i + 1, lengths[i]);
    structure += line;
  }
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    std::string number = std::to_string(i);
    lines.push_back(number.substr(0, 8) + ";" + std::string(i % 4, 'x') + ";\"" +
                    std::string(i % 39, 'y') + "\";" + (i % 2 ? "z" : ""));
  }
  lines[7] = std::string("ab\0cd;;;", 9);
  lines[8] = "12345678;abc;" + std::string(40, 'q') + ";9";
  // A last field that runs on, and a record too long for blocks near the buffer's end.
  lines[9] = "1;2;3;" + std::string(30, 'w');
  lines[10] = "4;5;6;" + std::string(1990, 'v');
  std::string data;
  for (const std::string& line : lines) data += line + "\r\n";
  struct Case {
    const char* name;
    const char* textDelimiter;  // the script's answer
    char expectedText;
  };
  const Case cases[] = {{"no text delimiter", "no\n", '\x01'},
                        {"a text delimiter", "yes\nline \"\n", '"'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("customer.con", "");
    dir.Write("data.str", structure);
    dir.Write("data.txt", data);
    ReplayResult run = RunReplay(dir.path(),
                                 "menu 802\nfile data.str\nmenu 405\nyes\nmenu 105\nfile "
                                 "data.txt\nyes\nmenu 500\nyes\nyes\nline ;\n" +
                                     std::string(c.textDelimiter) + "menu 111\nyes\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    // Compared whole, reported by size: the files are long.
    std::string written = dir.Read("datac.dat");
    std::string expected = LayOut(lines, lengths, c.expectedText);
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected\n"
        << run.transcript.substr(0, 2000);
  }
}

// A fixed record through a table: each NUL made the blank, then every byte translated, the
// record's own CR LF included.
std::string TranslateRecords(const std::string& bytes, const std::string& table, char blank) {
  std::string out;
  for (char byte : bytes) {
    unsigned char in = static_cast<unsigned char>(byte == '\0' ? blank : byte);
    out += table[in];
  }
  return out;
}

TEST(HotPaths, TranslatedRecordsAsTheByteLoop) {
  // 22-byte records with NUL bytes in every place, across the 64 KiB read block.
  std::string bytes;
  for (int i = 0; i < 4000; ++i) {
    std::string record = "REC" + std::to_string(100000 + i) + std::string(11, 'a' + i % 26);
    record[3 + i % 17] = '\0';
    if (i % 3 == 0) record[i % 20] = '\0';
    bytes += record + "\r\n";
  }
  struct Case {
    const char* name;
    std::string script;  // before the open
    const char* table;
    char blank;
  };
  const Case cases[] = {
      {"EBCTOASC", "menu 202\n", "ebctoasc.con", ' '},
      {"EBCTOANS", "menu 203\n", "ebctoans.con", ' '},
      {"ASCTOEBC", "menu 204\n", "asctoebc.con", ' '},
      {"ANSTOEBC", "menu 205\n", "anstoebc.con", ' '},
      {"CUSTOMER", "menu 208\n", "customer.con", ' '},
      {"EBCDIC records get EBCDIC blanks", "menu 403\nmenu 202\n", "ebctoasc.con", '\x40'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.dat", bytes);
    ReplayResult run =
        RunReplay(dir.path(), c.script + "menu 105\nfile data.dat\nmenu 111\nyes\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string written = dir.Read("datac.dat");
    std::string expected = TranslateRecords(bytes, dir.Read(c.table), c.blank);
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected";
  }
}

// The structure search's longest fields: a field runs from the delimiter that opens it
// (counted) to the next, the last one up to the CR; from the second record on the first field
// counts one byte more.
std::vector<int> LongestFields(const std::vector<std::string>& lines) {
  std::vector<int> longest;
  int carried = 0;
  for (const std::string& line : lines) {
    const int last = static_cast<int>(line.size());  // the CR's index
    int start = -carried;
    size_t field = 0;
    auto keep = [&](int bytes) {
      if (longest.size() <= field) longest.resize(field + 1, 0);
      longest[field] = std::max(longest[field], bytes);
    };
    for (int j = 0; j < last; ++j) {
      if (line[j] != ';') continue;
      keep(j - start);
      start = j;
      ++field;
    }
    keep(last - start);
    carried = 1;
  }
  return longest;
}

TEST(HotPaths, StructureSearchFindsTheLongestFieldsAsTheByteLoop) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    std::string line = std::to_string(i);
    for (int f = 0; f < 6; ++f) line += ";" + std::string((i * (f + 3)) % (f == 2 ? 45 : 9), 'a');
    lines.push_back(line);
  }
  std::string data;
  for (const std::string& line : lines) data += line + "\r\n";
  TempDir dir;
  dir.Write("customer.con", "");
  dir.Write("data.txt", data);
  ReplayResult run = RunReplay(dir.path(),
                               "menu 405\nyes\nmenu 105\nfile data.txt\nmenu 500\nyes\nyes\nline "
                               ";\nno\nyes\nmenu 104\n");
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  std::string expected;
  std::vector<int> longest = LongestFields(lines);
  for (size_t i = 0; i < longest.size(); ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Field #%3zu:    %d\r\n", i + 1, longest[i]);
    expected += line;
  }
  std::string structure = dir.Read("data.str");
  EXPECT_EQ(structure.substr(structure.find("Field #")), expected);
}

// Runs longer than a few blocks: the blocks after the first are read ahead, and the output's
// full buffers written behind. Records across every block's end, with NUL bytes.
TEST(HotPaths, RecordsOverManyBlocksAsTheByteLoop) {
  struct Case {
    const char* name;
    size_t length;  // before CR LF
    size_t count;
  };
  const Case cases[] = {{"records of 22 bytes", 20, kReadAhead / 22},
                        {"records of 2000 bytes", 1998, kReadAhead / 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (size_t i = 0; i < c.count; ++i) {
      std::string record = std::to_string(i) + std::string(c.length, char('a' + i % 26));
      record.resize(c.length);
      record[(i * 7) % c.length] = '\0';
      bytes += record + "\r\n";
    }
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.dat", bytes);
    ReplayResult run =
        RunReplay(dir.path(), "menu 208\nmenu 105\nfile data.dat\nmenu 111\nyes\nmenu 104\n");
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string written = dir.Read("datac.dat");
    std::string expected = TranslateRecords(bytes, dir.Read("customer.con"), ' ');
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected";
  }
}

// Variable records made fixed: each line, up to its CR, with blanks to the record length.
std::string PadLines(const std::vector<std::string>& lines, size_t length) {
  std::string out;
  for (const std::string& line : lines)
    out += line + std::string(length - line.size(), ' ') + "\r\n";
  return out;
}

TEST(HotPaths, VariableRecordsOverManyBlocksAsTheLineLoop) {
  // Lines of 1 to 300 bytes; each read takes a record buffer and steps back to the next line.
  std::vector<std::string> lines = {"x"};
  std::string data = "x\r\n";
  for (int i = 1; data.size() < kReadAhead; ++i) {
    std::string line = std::to_string(i) + std::string(300, char('a' + i % 26));
    line.resize(1 + (i * 37) % 300);
    lines.push_back(line);
    data += line + "\r\n";
  }
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", data);
  ReplayResult run = RunReplay(
      dir.path(), "menu 405\nyes\nmenu 105\nfile data.txt\nmenu 208\nmenu 111\nyes\nmenu 104\n");
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  std::string written = dir.Read("datac.dat");
  std::string expected = PadLines(lines, 300);
  EXPECT_TRUE(written == expected)
      << written.size() << " bytes written, " << expected.size() << " expected";
}

// Pages of 2000-byte records, read in runs of pages in file order between jumps back and
// forth: each page shows the records it names.
TEST(HotPaths, PagesReadBackAndForthShowTheirRecords) {
  auto record = [](int n) {
    std::string text = "R" + std::to_string(n) + "-";
    while (text.size() < 1998) text += char('A' + (n + text.size()) % 26);
    return text;
  };
  std::string data;
  for (int n = 1; n <= static_cast<int>(kReadAhead / 2000); ++n) data += record(n) + "\r\n";
  const struct {
    const char* action;
    int first;  // the page's first record
  } steps[] = {
      {"menu 110\nline 1\n", 1},
      {"menu 107\n", 16},
      {"menu 107\n", 31},
      {"menu 107\n", 46},
      {"menu 107\n", 61},
      {"menu 110\nline 300\n", 300},
      {"menu 108\n", 285},
      {"menu 108\n", 270},
      {"menu 110\nline 40\n", 40},
      {"menu 107\n", 55},
      {"menu 107\n", 70},
      {"menu 108\n", 55},
  };
  std::string script = "menu 105\nfile data.dat\n";
  for (const auto& step : steps) script += std::string(step.action) + "show\n";
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.dat", data);
  ReplayResult run = RunReplay(dir.path(), script + "menu 104\n");
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  size_t at = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.first);
    std::string page = "|RecNum: " + std::to_string(step.first) +
                       "; Position in File: " + std::to_string((step.first - 1) * 2000) + "\n|\n";
    for (int n = step.first; n < step.first + 15; ++n) page += "|" + record(n) + "\n";
    at = run.transcript.find(page + "end screen\n", at);
    ASSERT_NE(at, std::string::npos);
  }
}

// An output that fills its disk after several write buffers: the disk is filled to its last
// byte, the run-time error names the output, and its note the whole records it holds. The
// write that fails ends the run at once: the Esc typed some records later is never seen.
TEST(HotPaths, AnOutputThatFillsItsDiskAfterManyBuffers) {
  constexpr long long kDisk = 3 * 1024 * 1024 + 48 * 1024;
  TempDir dir;
  dir.InstallTables();
  SmallDisk disk(dir.path() / "disk", kDisk);
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
  std::string data;
  for (int i = 0; i < 300000; ++i) data += "R" + std::to_string(1000000 + i) + "\r\n";
  dir.Write("data.dat", data);
  std::filesystem::create_symlink(dir.path() / "disk/out.dat", dir.path() / "datac.dat");
  ReplayResult run =
      RunReplay(dir.path(),
                "menu 208\nmenu 105\nfile data.dat\nmenu 302\nyes\nyes\nmenu 111\nyes\n"
                "polls 270000\nkeys <Esc>\nno\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.transcript.find("STOP converting"), std::string::npos) << run.transcript;
  const std::string output = dir.Read("disk/out.dat");
  EXPECT_EQ(static_cast<long long>(output.size()), kDisk);
  // 8 bytes, the running number and CR LF: 17 a record.
  std::string expected;
  for (int i = 0; static_cast<size_t>(i) * 17 < output.size(); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%07d", i + 1);
    expected += "R" + std::to_string(1000000 + i) + number + "\r\n";
  }
  EXPECT_TRUE(output == expected.substr(0, output.size()));
  EXPECT_NE(run.diagnostics.find("Run-time error 240: No space left on device: datac.dat\n"
                                 "datac.dat is incomplete: it holds " +
                                 std::to_string(output.size() / 17) + " whole Records.\n"),
            std::string::npos)
      << run.diagnostics;
}

}  // namespace
