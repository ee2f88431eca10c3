// The fast paths of the long runs against plain byte-by-byte loops written here: the same
// figures and bytes for inputs at the edges (a line across a read block, NUL and Ctrl+Z bytes,
// lone CR and LF, a last line without its end, lines longer than a record buffer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "dbase_builder.h"
#include "platform/platform.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"

namespace {

constexpr size_t kLongestLine = 1999;
constexpr size_t kBlock = 64 * 1024;
// A data file this long has its blocks read ahead; the line scan reads one in many blocks.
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
  // Inside blocks, where lines are counted 64 bytes at a time, each in the longest line: a line
  // after a lone CR that ends a group of 64 bytes, a line with a NUL; and a bare LF.
  std::string oddLineEndsInBlocks = Lines(3 * kBlock / 40, 38, "\r\n");
  oddLineEndsInBlocks.insert(40 * 4000,
                             std::string(50, 'n') + '\0' + std::string(169, 'n') + "\r\n");
  const size_t loneCr = 40 * 2000 + 38;
  oddLineEndsInBlocks.insert(loneCr, std::string((127 - loneCr % 64) % 64, 'p'));
  oddLineEndsInBlocks.replace(loneCr + (127 - loneCr % 64) % 64 + 1, 1, std::string(120, 'z'));
  oddLineEndsInBlocks.replace(kBlock + 1000, 1, "\n");
  std::string unixLinesWithCrs = Lines(3 * kBlock / 40, 39, "\n");
  for (size_t at = 100; at < unixLinesWithCrs.size(); at += 777) unixLinesWithCrs[at] = '\r';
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
      {"a lone CR, a NUL and a bare LF inside blocks", oddLineEndsInBlocks},
      {"Unix lines with CRs inside blocks", unixLinesWithCrs},
      // Files of many blocks, with the edges at block ends.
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
    ReplayResult run = RunReplay(dir.path(),
                                 Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) +
                                     File("data.dat") + Ok() + Show() + Ok() + Menu(kExit));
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
    std::string keys = "";  // during the run
    size_t converted = 1500;
  };
  const std::string numbers = Menu(kAppendRunNo) + Yes() + Yes();
  const std::string dropDeleted = Menu(kDelRecord) + No();
  const std::string convert = Menu(kOpenDbase) + File("table.dbf") + Menu(kConvertDbase) + Yes();
  const Case cases[] = {
      {"as stored", "", false, true},
      {"running numbers", numbers, true, true},
      {"deleted records dropped", dropDeleted, false, false},
      {"stopped in a later block after records dropped",
       dropDeleted + numbers,
       true,
       false,
       Polls(1400) + Keys("<Esc>") + Yes(),
       1400},
      {"a stop refused after records dropped",
       dropDeleted + numbers,
       true,
       false,
       Polls(1400) + Keys("<Esc>") + No()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    InstallCustomerTable(dir);
    dir.Write("table.dbf", Dbase3Table(fields, records));
    ReplayResult run = RunReplay(dir.path(), c.options + convert + c.keys + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    const std::vector<std::string> converted(records.begin(), records.begin() + c.converted);
    EXPECT_EQ(dir.Read("table.dat"), ConvertTable(converted, c.runningNumbers, c.includeDeleted));
  }
  // Records longer than a record buffer, NUL bytes at their ends.
  const std::vector<TestField> wide(9, TestField{"WIDE", 'C', 250});
  std::vector<std::string> longRecords;
  for (int i = 0; i < 120; ++i) {
    std::string record = TestRecord(' ', wide, {std::string(250, 'a' + i % 26)});
    record[record.size() - 1 - i % 3] = '\0';
    longRecords.push_back(record);
  }
  {
    TempDir dir;
    InstallCustomerTable(dir);
    dir.Write("table.dbf", Dbase3Table(wide, longRecords));
    ReplayResult run = RunReplay(dir.path(), numbers + convert + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(dir.Read("table.dat"), ConvertTable(longRecords, true, true));
  }
  // A table that ends inside a record past the first block: the whole records before it.
  TempDir dir;
  InstallCustomerTable(dir);
  std::string table = Dbase3Table(fields, records);
  table.resize(table.size() - 100 * 600 - 37);
  dir.Write("table.dbf", table);
  ReplayResult run = RunReplay(dir.path(), convert + Menu(kExit));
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
  const std::string structure = StructureText("data.txt", 3000, 0, 52, lengths);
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
    std::string textDelimiter;  // the script's answer
    char expectedText;
  };
  const Case cases[] = {{"no text delimiter", No(), '\x01'},
                        {"a text delimiter", Yes() + Line("\""), '"'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("customer.con", "");
    dir.Write("data.str", structure);
    dir.Write("data.txt", data);
    ReplayResult run = RunReplay(
        dir.path(),
        Menu(kOpenStructure) + File("data.str") + Menu(kVariableRecLength) + Yes() +
            Menu(kOpenDataFile) + File("data.txt") + Yes() + Menu(kMakeFix) + Yes() + Yes() +
            Line(";") + c.textDelimiter + Menu(kConvertDataFile) + Yes() + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    // Compared whole, reported by size: the files are long.
    std::string written = dir.Read("datac.dat");
    std::string expected = LayOut(lines, lengths, c.expectedText);
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected\n"
        << run.transcript.substr(0, 2000);
  }
}

// Records ended by LF (a CR before it dropped) or, the last, by the end of the data; laid out
// with `blank` as the byte loop above does, up to the first field longer than its length
// (the last field of a record is not checked), whose number goes to `faultyField`.
std::string LayOutRecords(const std::string& data,
                          const std::vector<int>& lengths,
                          char blank,
                          int& faultyField) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < data.size();) {
    size_t end = std::min(data.find('\n', at), data.size());
    size_t cut = end > at && data[end - 1] == '\r' && end < data.size() ? end - 1 : end;
    lines.push_back(data.substr(at, cut - at));
    at = end + 1;
  }
  faultyField = 0;
  for (size_t i = 0; i < lines.size() && faultyField == 0; ++i) {
    size_t field = 0;
    size_t bytes = 0;
    for (char byte : lines[i]) {
      if (byte != ';') {
        ++bytes;
      } else if (bytes > static_cast<size_t>(field < lengths.size() ? lengths[field] : 0)) {
        faultyField = static_cast<int>(field) + 1;
        lines.resize(i);
        break;
      } else {
        ++field;
        bytes = 0;
      }
    }
  }
  // Fields past the structure have no bytes to place.
  std::vector<int> padded = lengths;
  padded.resize(128);
  std::string out = LayOut(lines, padded, '\x01');
  if (blank != ' ') std::replace(out.begin(), out.end(), ' ', blank);
  return out;
}

TEST(HotPaths, MakeFixOfShortFieldsAsTheByteLoop) {
  // Every field fits a block of 16 bytes.
  const std::vector<int> lengths = {5, 16, 1, 0, 9};
  std::string data;
  int records = 0;
  for (int i = 0; i < 4000; ++i, ++records) {
    std::string second = std::string(i % 17, char('a' + i % 26));
    data += std::to_string(i % 100000) + ";" + second + ";" + (i % 3 ? "z" : "") + ";;" +
            std::string(i % 23, 'w') + (i % 7 ? "\r\n" : "\n");
  }
  std::string shortLast = data + "1;2;3;;4";
  // NUL, Ctrl+Z and a lone CR are data; extra empty fields; a last field that runs on.
  std::string odd = std::string("a\0b;\x1A;\r;;x\r\n", 13) + "1;;;;;;;;;\r\n" + "2;" +
                    std::string(16, 'p') + ";q;;" + std::string(40, 'r') + "\r\n" + data;
  struct Case {
    const char* name;
    std::string data;
    std::string script;  // between opening the data and converting
    char blank;
  };
  const std::string plain = Menu(kVariableRecLength) + Yes();
  const Case cases[] = {
      {"records across read blocks", data, plain, ' '},
      {"the last record without its end", shortLast, plain, ' '},
      {"NUL, Ctrl+Z, lone CR, runs on", odd, plain, ' '},
      {"a field one byte too long",
       data + "1;" + std::string(17, 'x') + ";\r\n" + data,
       plain,
       ' '},
      {"EBCDIC blanks", data, Menu(kEbcdic) + plain, '\x40'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int faultyField = 0;
    std::string expected = LayOutRecords(c.data, lengths, c.blank, faultyField);
    size_t count = std::count(c.data.begin(), c.data.end(), '\n') + (c.data.back() != '\n');
    const std::string structure =
        StructureText("data.txt", static_cast<int64_t>(count), 0, 31, lengths);
    TempDir dir;
    dir.InstallTables();
    dir.Write("customer.con", "");
    dir.Write("data.str", structure);
    dir.Write("data.txt", c.data);
    ReplayResult run =
        RunReplay(dir.path(),
                  Menu(kOpenStructure) + File("data.str") + c.script + Menu(kOpenDataFile) +
                      File("data.txt") + Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(";") + No() +
                      Menu(kConvertDataFile) + Yes() + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string written = dir.Read("datac.dat");
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected\n"
        << run.transcript.substr(0, 3000);
    std::string box = faultyField ? "Field " + std::to_string(faultyField) + " longer as specified!"
                                  : "DATFILE READY!";
    EXPECT_NE(run.transcript.find(box), std::string::npos) << run.transcript.substr(0, 3000);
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
      {"EBCTOASC", Menu(kEbcToAsc), "ebctoasc.con", ' '},
      {"EBCTOANS", Menu(kEbcToAns), "ebctoans.con", ' '},
      {"ASCTOEBC", Menu(kAscToEbc), "asctoebc.con", ' '},
      {"ANSTOEBC", Menu(kAnsToEbc), "anstoebc.con", ' '},
      {"CUSTOMER", Menu(kCustomer), "customer.con", ' '},
      {"EBCDIC records get EBCDIC blanks", Menu(kEbcdic) + Menu(kEbcToAsc), "ebctoasc.con", '\x40'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.dat", bytes);
    ReplayResult run = RunReplay(dir.path(),
                                 c.script + Menu(kOpenDataFile) + File("data.dat") +
                                     Menu(kConvertDataFile) + Yes() + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string written = dir.Read("datac.dat");
    std::string expected = TranslateRecords(bytes, dir.Read(c.table), c.blank);
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected";
  }
}

// How a run converts fixed records, for the byte loop below.
struct FixedRun {
  size_t length;        // bytes of a record, its line end included
  bool lineEnd;         // each record ends with its own CR LF
  std::string table;    // 256 bytes; empty: no translation
  char blank;           // what a NUL becomes before the table
  bool runningNumbers;  // seven digits and CR LF, in place of the record's own line end
  char zero;            // the digit 0 of the running numbers
  size_t records;       // records converted; the whole ones of the file at most
};

std::string ConvertFixed(const std::string& bytes, const FixedRun& run) {
  std::string out;
  for (size_t n = 0; n < run.records && (n + 1) * run.length <= bytes.size(); ++n) {
    std::string record = bytes.substr(n * run.length, run.length);
    for (char& byte : record) {
      if (byte == '\0') byte = run.blank;
      if (!run.table.empty()) byte = run.table[static_cast<unsigned char>(byte)];
    }
    if (run.runningNumbers) {
      if (run.lineEnd) record.resize(record.size() - 2);
      char digits[12];
      std::snprintf(digits, sizeof digits, "%07zu", n + 1);
      for (char* digit = digits; *digit; ++digit)
        record += static_cast<char>(run.zero + (*digit - '0'));
    }
    if (run.runningNumbers || !run.lineEnd) record += "\r\n";
    out += record;
  }
  return out;
}

TEST(HotPaths, FixedRecordsConvertAsTheByteLoop) {
  // 137-byte records without line ends, across every read block: every byte value, NUL,
  // Ctrl+Z, lone CR and LF among them; no LF in the first 2000 bytes, which would make the
  // records lines.
  std::string bytes;
  for (int i = 0; i < 2500 * 137; ++i) {
    bytes += static_cast<char>((i * 7 + i / 137 * 31) % 256);
  }
  for (size_t i = 0; i < 2100; ++i) {
    if (bytes[i] == '\n') bytes[i] = 'x';
  }
  // 60-byte lines with CR LF and NUL bytes; the last line short, so no record.
  std::string lines;
  for (int i = 0; i < 3000; ++i) {
    std::string line = "LINE " + std::to_string(100000 + i) + std::string(47, 'a' + i % 26);
    line[5 + i % 50] = '\0';
    lines += line + "\r\n";
  }
  lines += "SHORT\r\n";
  const std::string lined = Menu(kOpenDataFile) + File("data.dat");
  const std::string unlined = lined + Line("137");
  const std::string ebcdic = Menu(kEbcdic) + unlined;
  const std::string numbers = Menu(kAppendRunNo) + Yes() + Yes();
  const std::string convert = Menu(kConvertDataFile) + Yes();
  TempDir tables;
  tables.InstallTables();
  const std::string ebcToAsc = tables.Read("ebctoasc.con");
  const std::string customer = tables.Read("customer.con");
  std::string ansiToOem;
  std::string oemToAnsi;
  for (int i = 0; i < 256; ++i) {
    ansiToOem += static_cast<char>(AnsiToOemByte(static_cast<unsigned char>(i)));
    oemToAnsi += static_cast<char>(OemToAnsiByte(static_cast<unsigned char>(i)));
  }
  struct Case {
    const char* name;
    std::string script;
    const std::string& data;
    FixedRun run;
    const char* box;  // the box the run ends with
  };
  const Case cases[] = {
      {"EBCDIC to ASCII with running numbers",
       ebcdic + Menu(kEbcToAsc) + numbers + convert,
       bytes,
       {137, false, ebcToAsc, '\x40', true, '0', 2500},
       "DATFILE READY!"},
      {"EBCDIC left as it is, EBCDIC digits",
       ebcdic + numbers + convert,
       bytes,
       {137, false, "", '\x40', true, '\xF0', 2500},
       "DATFILE READY!"},
      {"records without line ends get CR LF",
       Menu(kCustomer) + unlined + convert,
       bytes,
       {137, false, customer, ' ', false, '0', 2500},
       "DATFILE READY!"},
      {"ANSI to OEM",
       Menu(kAnsToAsc) + unlined + convert,
       bytes,
       {137, false, ansiToOem, ' ', false, '0', 2500},
       "DATFILE READY!"},
      {"OEM to ANSI with running numbers",
       Menu(kAscToAns) + unlined + numbers + convert,
       bytes,
       {137, false, oemToAnsi, ' ', true, '0', 2500},
       "DATFILE READY!"},
      {"stopped inside a later block",
       ebcdic + Menu(kEbcToAsc) + numbers + convert + Polls(1800) + Keys("<Esc>") + Yes(),
       bytes,
       {137, false, ebcToAsc, '\x40', true, '0', 1800},
       "STOP"},
      {"a stop refused goes on without losing a record",
       ebcdic + Menu(kEbcToAsc) + numbers + convert + Polls(1800) + Keys("<Esc>") + No(),
       bytes,
       {137, false, ebcToAsc, '\x40', true, '0', 2500},
       "DATFILE READY!"},
      {"CR LF records, the line end replaced by the number",
       lined + numbers + convert,
       lines,
       {60, true, "", ' ', true, '0', 3000},
       "DATFILE READY!"},
      {"CR LF records kept through a table",
       Menu(kCustomer) + lined + convert,
       lines,
       {60, true, customer, ' ', false, '0', 3000},
       "DATFILE READY!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.dat", c.data);
    ReplayResult run = RunReplay(dir.path(), c.script + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_NE(run.transcript.find(c.box), std::string::npos) << run.transcript.substr(0, 3000);
    std::string written = dir.Read("datac.dat");
    std::string expected = ConvertFixed(c.data, c.run);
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
  ReplayResult run =
      RunReplay(dir.path(),
                Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.txt") +
                    Menu(kMakeFix) + Yes() + Yes() + Line(";") + No() + Yes() + Menu(kExit));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  const std::string expected = FieldLines(LongestFields(lines));
  std::string structure = dir.Read("data.str");
  EXPECT_EQ(structure.substr(structure.find("Field #")), expected);
}

// The records of a search as a plain loop finds them: up to a LF, at most 2000 bytes. Of each
// the fields span all but its last byte (the CR, a Unix line's LF, or the last byte of a record
// cut short); nullopt is a record that starts at its LF and counts no fields.
std::vector<std::optional<std::string>> SearchedRecords(const std::string& bytes) {
  const bool unixLines = IsUnixText(bytes);
  std::vector<std::optional<std::string>> records;
  for (size_t at = 0; at < bytes.size();) {
    const size_t window = std::min<size_t>(2000, bytes.size() - at);
    size_t length = 0;
    while (length < window && bytes[at + length] != '\n') ++length;
    const bool delimited = length < window;
    const size_t next = at + (delimited ? length + 1 : window);
    if (delimited && unixLines) ++length;
    if (length == 0) {
      records.push_back(std::nullopt);
    } else {
      records.push_back(bytes.substr(at, length - 1));
    }
    at = next;
  }
  return records;
}

// `count` records of fields at most `widths` long, the lengths varied by the record's number.
std::string FieldRecords(int count, const std::vector<int>& widths, const std::string& end) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    for (size_t f = 0; f < widths.size(); ++f) {
      if (f > 0) bytes += ';';
      if (widths[f] > 0) bytes += std::string(1 + (i * 7 + f) % widths[f], char('a' + f));
    }
    bytes += end;
  }
  return bytes;
}

// The .str field lines and the Error.log after its first line (the data file's name), as the
// search with the log writes them for `bytes`.
std::pair<std::string, std::string> SearchOutput(const std::string& bytes) {
  std::vector<std::optional<std::string>> records = SearchedRecords(bytes);
  std::vector<std::string> spans;
  for (const auto& record : records) {
    if (record) spans.push_back(*record);
  }
  std::vector<int> longest = LongestFields(spans);
  std::string log;
  int firstCount = 0;
  int largest = 1;
  int wrong = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    int count = 0;
    if (records[i])
      count = 1 + static_cast<int>(std::count(records[i]->begin(), records[i]->end(), ';'));
    if (i == 0) firstCount = count;
    largest = std::max(largest, count);
    if (i == 0 || !records[i] || count == firstCount) continue;
    char line[64];
    std::snprintf(line, sizeof line, "Find Field_Amount: %3d RecNo: %zu\r\n", count, i + 1);
    log += std::string(56, '-') + "\r\n" + line + records[i]->substr(0, records[i]->find('\0')) +
           "\r\n";
    ++wrong;
  }
  longest.resize(static_cast<size_t>(largest));
  const int total = std::accumulate(longest.begin(), longest.end(), 0);
  const std::string fields = FieldLines(longest);
  log += std::string(40, '-') +
         "\r\nNumber of Records:  " + std::to_string(ScanLines(bytes).count) +
         "\r\nSize of File     :  " + std::to_string(bytes.size()) +
         "\r\nLength Record    :  " + std::to_string(static_cast<int16_t>(total)) +
         "\r\nmax. FieldCount  :  " + std::to_string(largest) +
         "\r\nWrong Records    :  " + std::to_string(wrong) + "\r\n";
  return {fields, log};
}

TEST(HotPaths, StructureSearchAndErrorLogAsTheByteLoop) {
  std::string acrossBlock = FieldRecords(kBlock / 45, {12, 9, 30}, "\r\n");
  acrossBlock += std::string(300, 'x') + ";" + std::string(900, 'y') + ";z\r\n" +
                 FieldRecords(200, {5, 40}, "\r\n");
  struct Case {
    const char* name;
    std::string bytes;
    bool textDelimiter = false;
  };
  const std::vector<Case> cases = {
      {"fields shorter and longer than 16 bytes",
       FieldRecords(300, {3, 15, 16, 17, 33, 1}, "\r\n")},
      {"records across the read blocks", acrossBlock},
      {"a text delimiter counts no differently",
       "\"a;b\";c\r\n\"d\";\"e;f;g\"\r\n\"\";\"h\"\r\n",
       true},
      {"NUL and Ctrl+Z are data; the log cuts a line at NUL",
       std::string("a;b;c\r\nd\0;e\r\nf;\x1A;g;h\r\n\0;\0\r\ni;j;k\r\n", 35)},
      {"lone CR and LF, an empty record", "a;b\r\nc\rd;e;f\r\ng;h;\n\n;;i\r\nj\r\n"},
      {"the last record without its LF", FieldRecords(5, {4, 4, 4}, "\r\n") + "x;y;z;w"},
      {"wrong field counts", "a;b;c\r\nd;e\r\nf;g;h;i\r\nj;k;l\r\nm\r\n;;;;;\r\n"},
      {"records longer than 2000 bytes are cut",
       "a;b\r\n" + std::string(2500, 'c') + ";d\r\n" + FieldRecords(3, {1999}, "\r\n")},
      {"Unix lines", FieldRecords(100, {5, 20}, "\n") + "a;b;c\n;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("customer.con", "");
    dir.Write("data.txt", c.bytes);
    ReplayResult run =
        RunReplay(dir.path(),
                  Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.txt") +
                      Menu(kErrorLog) + Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(";") +
                      (c.textDelimiter ? Yes() + Line("\"") : No()) + Yes() + Menu(kExit));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    auto [fields, log] = SearchOutput(c.bytes);
    std::string structure = dir.Read("data.str");
    EXPECT_EQ(structure.substr(structure.find("Field #")), fields);
    std::string written = dir.Read("Error.log");
    EXPECT_EQ(written.substr(written.find("\r\n") + 2), log);
  }
}

// How a run makes variable records fixed, for the byte loop below.
struct FixRun {
  std::vector<int> lengths{};   // of the fields from a structure; empty: none
  size_t width = 0;             // without a structure: the longest record's data
  char textDelimiter = '\x01';  // '\x01': none
  char blank = ' ';
  std::string table{};  // 256 bytes; empty: no translation
  bool runningNumbers = false;
  char zero = '0';            // the digit 0 of the running numbers
  size_t records = SIZE_MAX;  // converted at most
};

// Each LF ends a record, a CR before it dropped; the last may go without. Each field padded
// to its length up to the first field longer than it (the last field is not checked), whose
// number goes to `faultyField`; the line end translated with the data unless a running number
// and CR LF take its place.
std::string MakeFixed(const std::string& data, const FixRun& run, int& faultyField) {
  size_t total = run.width;
  if (!run.lengths.empty()) total = std::accumulate(run.lengths.begin(), run.lengths.end(), 0);
  std::string out;
  faultyField = 0;
  size_t count = 0;
  for (size_t at = 0; at < data.size() && count < run.records; ++count) {
    size_t end = std::min(data.find('\n', at), data.size());
    size_t cut = end > at && end < data.size() && data[end - 1] == '\r' ? end - 1 : end;
    std::string record(total, run.blank);
    size_t position = 0;
    size_t field = 0;
    size_t bytes = 0;
    for (size_t i = at; i < cut; ++i) {
      char byte = data[i] == '\0' ? run.blank : data[i];
      if (!run.lengths.empty() && byte == ';') {
        size_t length = field < run.lengths.size() ? run.lengths[field] : 0;
        if (bytes > length) {
          faultyField = static_cast<int>(field) + 1;
          return out;
        }
        position += length - bytes;
        ++field;
        bytes = 0;
        continue;
      }
      if (byte == run.textDelimiter) byte = run.blank;
      if (position < record.size()) record[position] = byte;
      ++position;
      ++bytes;
    }
    at = end + 1;
    record += "\r\n";
    if (!run.table.empty()) {
      for (char& byte : record) byte = run.table[static_cast<unsigned char>(byte)];
    }
    if (run.runningNumbers) {
      record.resize(total);
      char digits[12];
      std::snprintf(digits, sizeof digits, "%07zu", count + 1);
      for (char* digit = digits; *digit; ++digit) {
        record += static_cast<char>(run.zero + (*digit - '0'));
      }
      record += "\r\n";
    }
    out += record;
  }
  return out;
}

// `count` records of six fields: a quoted one of up to 16 bytes, the last of up to 30; with
// `lfAlone`, some end with LF alone.
std::string FieldLines(int count, bool lfAlone) {
  std::string data;
  for (int i = 0; i < count; ++i) {
    data += std::to_string(i % 100000) + ";\"" + std::string(i % 15, char('a' + i % 26)) + "\";" +
            (i % 3 ? "z" : "") + ";;" + std::string(i % 10, 'w') + ";" + std::string(i % 31, 'v') +
            (i % 7 || !lfAlone ? "\r\n" : "\n");
  }
  return data;
}

TEST(HotPaths, MakeFixInBlocksAsTheByteLoop) {
  const std::string lines = FieldLines(6000, true);
  // A line scan ends lines at CR only: the longest line is the longest record.
  const std::string crLfLines = FieldLines(6000, false);
  // Whole lines in the second read block and in the third.
  const size_t second = lines.find('\n', 140000) + 1;
  const size_t third = lines.find('\n', 270000) + 1;
  // NUL, Ctrl+Z and a lone CR are data; an empty record, empty fields, a record near the end
  // of the record buffer; the last record without its end.
  const std::string odd = lines.substr(0, second) + std::string("1;a\0b;\x1A;;\r;x\r\n", 14) +
                          "\r\n;;;;;\n1;2;3;;4;" + std::string(1985, 'u') + "\r\n" +
                          lines.substr(second) + "7;\"last\";;;1;2";
  const std::string tooLong =
      lines.substr(0, third) + "1;" + std::string(21, 'x') + ";\r\n" + lines.substr(third);
  const std::string tooLongShort =
      lines.substr(0, third) + "1;" + std::string(17, 'x') + ";\r\n" + lines.substr(third);
  const std::vector<int> wide = {5, 20, 1, 0, 9, 30};
  const std::vector<int> narrow = {5, 16, 1, 0, 9};
  TempDir tables;
  tables.InstallTables();
  const std::string customer = tables.Read("customer.con");
  std::string ansiToOem;
  for (int i = 0; i < 256; ++i) {
    ansiToOem += static_cast<char>(AnsiToOemByte(static_cast<unsigned char>(i)));
  }
  const std::string numbers = Menu(kAppendRunNo) + Yes() + Yes();
  struct Case {
    const char* name;
    const std::string& data;
    std::vector<int> lengths{};  // of the structure file; empty: none
    int counted = 0;             // records the structure file names beyond the file's own
    const char* textDelimiter = "";
    std::string before{};                // before the data file is opened
    std::string options{};               // between opening it and converting
    std::string after{};                 // once the conversion runs
    FixRun run{};                        // its lengths and text delimiter taken from above
    int split = 0;                       // records per file; 0: one file
    std::string box = "DATFILE READY!";  // unless a field is too long
  };
  const Case cases[] = {
      {.name = "fields longer than a block, a text delimiter",
       .data = odd,
       .lengths = wide,
       .textDelimiter = "\""},
      {.name = "short fields", .data = odd, .lengths = narrow},
      {.name = "a field too long in a later block",
       .data = tooLong,
       .lengths = wide,
       .textDelimiter = "\""},
      {.name = "a short field too long in a later block", .data = tooLongShort, .lengths = narrow},
      {.name = "EBCDIC blanks and digits",
       .data = lines,
       .lengths = narrow,
       .before = Menu(kEbcdic),
       .options = numbers,
       .run = {.blank = '\x40', .runningNumbers = true, .zero = '\xF0'}},
      {.name = "through the customer table, line end too",
       .data = lines,
       .lengths = wide,
       .textDelimiter = "\"",
       .before = Menu(kCustomer),
       .run = {.table = customer}},
      {.name = "ANSI to OEM with running numbers",
       .data = odd,
       .lengths = narrow,
       .before = Menu(kAnsToAsc),
       .options = numbers,
       .run = {.table = ansiToOem, .runningNumbers = true}},
      {.name = "stopped in a later block",
       .data = lines,
       .lengths = wide,
       .options = numbers,
       .after = Polls(4000) + Keys("<Esc>") + Yes(),
       .run = {.runningNumbers = true, .records = 4000},
       .box = "STOP"},
      {.name = "a stop refused goes on without another poll, up to the next stop",
       .data = lines,
       .lengths = narrow,
       .options = numbers,
       .after = Polls(4000) + Keys("<Esc>") + No() + Polls(1000) + Keys("<Esc>") + Yes(),
       .run = {.runningNumbers = true, .records = 5001},
       .box = "STOP"},
      {.name = "split files, the numbers going on",
       .data = lines,
       .lengths = wide,
       .options = numbers + Menu(kSplitFile) + Yes() + Line("2500"),
       .run = {.runningNumbers = true},
       .split = 2500},
      {.name = "the data goes on after the records counted",
       .data = odd,
       .lengths = wide,
       .counted = -10,
       .textDelimiter = "\"",
       .box = "Data file goes on after 5995 Records"},
      {.name = "the data ends before the records counted",
       .data = odd,
       .lengths = narrow,
       .counted = 3,
       .box = "Data file ends early: 6005 of 6008 Records found!"},
      {.name = "no structure: each record padded to the longest",
       .data = crLfLines,
       .options = numbers,
       .after = Polls(4000) + Keys("<Esc>") + No(),
       .run = {.width = 65, .runningNumbers = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t count = std::count(c.data.begin(), c.data.end(), '\n') + (c.data.back() != '\n');
    FixRun run = c.run;
    run.lengths = c.lengths;
    if (*c.textDelimiter) run.textDelimiter = *c.textDelimiter;
    run.records = std::min(run.records, count + std::min(c.counted, 0));
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.txt", c.data);
    std::string script = c.before + Menu(kVariableRecLength) + Yes();
    if (!c.lengths.empty()) {
      const std::string structure =
          StructureText("data.txt",
                        static_cast<int64_t>(count + c.counted),
                        0,
                        std::accumulate(c.lengths.begin(), c.lengths.end(), 0),
                        c.lengths);
      dir.Write("data.str", structure);
      script = Menu(kOpenStructure) + File("data.str") + script + Menu(kOpenDataFile) +
               File("data.txt") + Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(";") +
               (*c.textDelimiter ? Yes() + Line(c.textDelimiter) : No());
    } else {
      script += Menu(kOpenDataFile) + File("data.txt");
    }
    ReplayResult replay = RunReplay(
        dir.path(), script + c.options + Menu(kConvertDataFile) + Yes() + c.after + Menu(kExit));
    ASSERT_EQ(replay.status, 0) << replay.diagnostics;
    int faultyField = 0;
    std::string expected = MakeFixed(c.data, run, faultyField);
    const std::string box =
        faultyField ? "Field " + std::to_string(faultyField) + " longer as specified!" : c.box;
    EXPECT_NE(replay.transcript.find(box), std::string::npos) << replay.transcript.substr(0, 3000);
    std::string written;
    if (c.split == 0) {
      written = dir.Read("datac.dat");
    } else {
      // Every record of the run takes the same bytes: the files hold the split records whole.
      const size_t bytes = expected.size() / run.records;
      for (int file = 1; file * size_t(c.split) < count + c.split; ++file) {
        std::string part = dir.Read("datac" + std::to_string(file) + ".dat");
        EXPECT_EQ(part.size(), std::min<size_t>(c.split, count - (file - 1) * c.split) * bytes);
        written += part;
      }
    }
    EXPECT_TRUE(written == expected)
        << written.size() << " bytes written, " << expected.size() << " expected\n"
        << replay.transcript.substr(0, 3000);
  }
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
    ReplayResult run = RunReplay(dir.path(),
                                 Menu(kCustomer) + Menu(kOpenDataFile) + File("data.dat") +
                                     Menu(kConvertDataFile) + Yes() + Menu(kExit));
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
  ReplayResult run =
      RunReplay(dir.path(),
                Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.txt") +
                    Menu(kCustomer) + Menu(kConvertDataFile) + Yes() + Menu(kExit));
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
    std::string action;
    int first;  // the page's first record
  } steps[] = {
      {Menu(kGoto) + Line("1"), 1},
      {Menu(kForward), 16},
      {Menu(kForward), 31},
      {Menu(kForward), 46},
      {Menu(kForward), 61},
      {Menu(kGoto) + Line("300"), 300},
      {Menu(kBackward), 285},
      {Menu(kBackward), 270},
      {Menu(kGoto) + Line("40"), 40},
      {Menu(kForward), 55},
      {Menu(kForward), 70},
      {Menu(kBackward), 55},
  };
  std::string script = Menu(kOpenDataFile) + File("data.dat");
  for (const auto& step : steps) script += step.action + Show();
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.dat", data);
  ReplayResult run = RunReplay(dir.path(), script + Menu(kExit));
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
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kCustomer) + Menu(kOpenDataFile) + File("data.dat") +
                                   Menu(kAppendRunNo) + Yes() + Yes() + Menu(kConvertDataFile) +
                                   Yes() + Polls(270000) + Keys("<Esc>") + No());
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
