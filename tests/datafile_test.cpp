// Flat data files: opening and record-length discovery (kOpenDataFile, kVariableRecLength), pages
// and navigation (kForward, kBackward, kPosition, kGoto), and the Close and option commands
// (kClose, kAppendRunNo, kSplitFile).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbase_builder.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// A folder with the shipped tables, so that start-up finds "customer.con".
struct Folder : TempDir {
  // The base class is constructed first, so the folder exists when the tables are put into it.
  Folder() { InstallTables(); }
};

// "REC0001..........." and CR LF: 20-byte records.
std::string Record(int n) {
  // Exactly "REC", four digits and the closing NUL, so n may go up to 9999; a fifth digit would be
  // cut off.
  char text[8];
  std::snprintf(text, sizeof text, "REC%04d", n);
  // 7 characters and 11 dots make 18, and the CR LF that callers add brings the record to 20
  // bytes. The positions expected below are multiples of this 20.
  return std::string(text) + std::string(11, '.');
}

// Records are numbered from 1, so record n starts at byte (n - 1) * 20: record 16 at 300.
std::string FixedFile(int records) {
  std::string bytes;
  for (int n = 1; n <= records; ++n) bytes += Record(n) + "\r\n";
  return bytes;
}

std::string Repeat(const std::string& part, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += part;
  return bytes;
}

// Enough for a fixed file whose first LF lies within the first 2000 bytes. Without such an LF the
// program asks for a length, and the script must go on with a Line.
const std::string kOpen = Menu(kOpenDataFile) + File("data.dat");
// Yes takes the line end as the delimiter; No asks for another one, as in the semicolon script
// below. Either has to come before the open, because the command is refused while a file is open.
const std::string kVariableLf = Menu(kVariableRecLength) + Yes();
const std::string kVariableSemicolon = Menu(kVariableRecLength) + No() + Line(";");
// The box texts are compared letter by letter with what the program shows, so their wording and
// the blank before the "!" must stay as they are.
constexpr char kLastRecords[] = "This are the last records!";
constexpr char kFirstRecords[] = "This are the first records !";

// A page of the 20-byte records `first` to `last`, under its header.
void ExpectPage(const Screen& screen, const std::string& header, int first, int last) {
  // Row counts from 1: the header, an empty row, then the records from row 3.
  EXPECT_EQ(screen.Row(1), header);
  EXPECT_EQ(screen.Row(2), "");
  for (int n = first; n <= last; ++n) EXPECT_EQ(screen.Row(3 + n - first), Record(n));
  // Two rows above the records and last - first + 1 records: a page from 1 to 15 has 17 rows. This
  // catches a row too many, which the loop would not see.
  EXPECT_EQ(screen.rows.size(), static_cast<size_t>(3 + last - first));
}

// Fixed files: the length from the first LF, or typed; the amount from the size. The page
// that Goto shows for a large number gives both: it starts at record amount − 14 (or 1).
TEST(DataFileOpen, FindsTheRecordLengthAndAmountOfAFixedFile) {
  // A record amount of 2100 / 30 = 70 gives a page that starts at 70 - 14 = 56, at byte 55 * 30 =
  // 1650. With 100 bytes at 30 there are 3 whole records, and the start is held at 1. The limit
  // lies between the second and third case: an LF at offset 1999 makes a record of 2000, one at
  // 2000 would make 2001.
  struct Case {
    const char* name;
    std::string bytes;
    std::string typed;  // lines answering "Record-Length: "
    std::vector<std::string> boxes;
    std::string header;  // after Goto 1000000
    size_t recordRows;
  };
  const std::string noLineFeed = "No CR/LF ($0D$0A) exists or Reclength>2000!";
  const std::string refused = "Record-Length must be 1 to 2000!";
  const Case cases[] = {
      {"first byte LF: length 1",
       std::string(20, '\n'),
       "",
       {kLastRecords},
       "RecNum: 6; Position in File: 5",
       0},
      {"first LF at 1999: length 2000",
       Repeat(std::string(1998, 'A') + "\r\n", 20),
       "",
       {kLastRecords},
       "RecNum: 6; Position in File: 10000",
       15},
      {"first LF at 2000: typed",
       std::string(2000, 'B') + "\n" + std::string(99, 'B'),
       Line("30"),
       {noLineFeed, kLastRecords},
       "RecNum: 56; Position in File: 1650",
       15},
      {"empty file",
       "",
       Line("10"),
       {noLineFeed, kLastRecords},
       "RecNum: 1; Position in File: 0",
       0},
      {"100 bytes at 30: the last 10 are no record",
       std::string(100, 'x'),
       Line("30"),
       {noLineFeed, kLastRecords},
       "RecNum: 1; Position in File: 0",
       3},
      {"typed 0, 2001 and -3 are asked again",
       std::string(100, 'x'),
       Line("0") + Line("2001") + Line("-3") + Line("30"),
       {noLineFeed, refused, refused, refused, kLastRecords},
       "RecNum: 1; Position in File: 0",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.dat", c.bytes);
    // The typed lines come straight after the open, while the length is being asked for. The Ok
    // after the Goto closes the box about the last records.
    Replayed run =
        ReplayAndRead(dir, kOpen + c.typed + Menu(kGoto) + Line("1000000") + Ok() + Show());
    ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
    EXPECT_EQ(run.boxes, c.boxes);
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].Row(1), c.header);
    size_t rows = run.screens[0].rows.size();
    // The two rows above the records are taken off. Screens of fewer than 3 rows count as 0, since
    // rows is unsigned and the subtraction could wrap to a huge number.
    EXPECT_EQ(rows < 3 ? 0 : rows - 2, c.recordRows);
  }
}

TEST(DataFileOpen, TypedLengthRecordsEachGetTheirOwnRow) {
  Folder dir;
  // 100 bytes without a line end: at length 30 the rows are split by the length alone, and the
  // last 10 of the 40 "c" form no record.
  dir.Write("data.dat", std::string(30, 'a') + std::string(30, 'b') + std::string(40, 'c'));
  Replayed run = ReplayAndRead(dir, kOpen + Line("30") + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0].rows,
            (std::vector<std::string>{"RecNum: 1; Position in File: 0",
                                      "",
                                      std::string(30, 'a'),
                                      std::string(30, 'b'),
                                      std::string(30, 'c')}));
}

// Variable files: the scan's figures, read from the screen at "Search_Run Ready!".
TEST(DataFileOpen, ScansAVariableFileForItsLongestRecord) {
  // The first line counts with its line end, 80 + 2 = 82, later ones without it, so a line of 120
  // gives 120. With a semicolon the typed length plus 1 is the least figure: 10 gives 11, which
  // the scanned 41 beats, while 90 gives 91.
  struct Case {
    const char* name;
    std::string setup;  // command kVariableRecLength and its answers
    std::string bytes;
    std::string typed;
    const char* longest;
    const char* amount;
  };
  // Records of 41, 6 and 21 bytes with their semicolons. There is no LF, so opening the file asks
  // for a length.
  const std::string semicolons =
      std::string(40, 'r') + ";" + std::string(5, 's') + ";" + std::string(20, 't') + ";";
  const Case cases[] = {
      {"CR LF lines of 80 keep the line end",
       kVariableLf,
       Repeat(std::string(80, 'a') + "\r\n", 5),
       "",
       "82",
       "5"},
      {"a later line of 120 without its line end",
       kVariableLf,
       std::string(80, 'a') + "\r\n" + std::string(120, 'b') + "\r\n" + std::string(80, 'a') +
           "\r\n",
       "",
       "120",
       "3"},
      {"lines ended by LF alone", kVariableLf, "aaa\nbbb\ncccc\n", "", "4", "3"},
      {"0x1A ends the count", kVariableLf, "one\r\ntwo\r\n\x1Athree\r\n", "", "5", "2"},
      {"an empty file has no lines", kVariableLf, "", Line("10"), "10", "0"},
      {"semicolons, typed 10", kVariableSemicolon, semicolons, Line("10"), "41", "3"},
      {"semicolons, typed 90", kVariableSemicolon, semicolons, Line("90"), "91", "3"},
      {"a last record without its delimiter", kVariableSemicolon, "abc;defgh", Line("1"), "6", "2"},
      // 2000 + 2000 bytes without a delimiter, then 1000 and 1 before theirs.
      {"records longer than a block",
       kVariableSemicolon,
       std::string(5000, 'z') + ";q;",
       Line("5"),
       "2000",
       "4"},
      {"a two-character delimiter never matches",
       Menu(kVariableRecLength) + No() + Line("ab"),
       Repeat("xxab", 1000),
       Line("4"),
       "2000",
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.dat", c.bytes);
    // The first Ok closes the box that announces the search, and Show then reads the screen while
    // "Search_Run Ready!" still waits for the last Ok. After that Ok the figures would give way to
    // the first page.
    Replayed run = ReplayAndRead(dir, c.setup + kOpen + c.typed + Ok() + Show() + Ok());
    ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
    ASSERT_EQ(run.screens.size(), 1u);
    // The last box is taken and not the whole list, because files without an LF show the box about
    // the missing line end before it.
    EXPECT_EQ(run.screens[0].boxesBefore.back(), "Search max. RecLength!");
    EXPECT_EQ(run.screens[0].Row(2), std::string(" max. RecLength:") + c.longest);
    EXPECT_EQ(run.screens[0].Row(3), std::string(" Rec_Amount    :") + c.amount);
    EXPECT_TRUE(HasLines(run.result.transcript, "box \"Check\" \"Search_Run Ready!\" 0x30 -> ok"));
  }
}

TEST(DataFileNavigation, PagesThroughFortyFixedRecords) {
  Folder dir;
  dir.Write("data.dat", FixedFile(40));
  // With 40 records the last page starts at 40 - 14 = 26. Forward goes from 1 to 16, then to 26
  // instead of 31, and stays there with the box each time. An Ok stands in the script just where a
  // box is due, and each Show gives one screen for the table below.
  Replayed run = ReplayAndRead(
      dir,
      kOpen + Show() + Menu(kForward) + Show() + Menu(kBackward) + Show() + Menu(kBackward) + Ok() +
          Show() + Menu(kForward) + Show() + Menu(kForward) + Ok() + Show() + Menu(kForward) +
          Ok() + Show() + Menu(kGoto) + Line("0") + Show() + Menu(kGoto) + Line("-5") + Show() +
          Menu(kGoto) + Line("20") + Show() + Menu(kGoto) + Line("1000") + Ok() + Show() +
          Menu(kGoto) + Line("1") + Menu(kPosition) + Show() + Menu(kForward) + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  // Goto 0 and Goto -5 are raised to record 1 without a box. Goto 20 shows 20 to 34 as asked,
  // since 34 is still before the end, while Goto 1000 is lowered to 26 with the box.
  const struct {
    const char* header;
    int first, last;
    std::vector<std::string> boxes;
  } pages[] = {
      {"RecNum: 1; Position in File: 0", 1, 15, {}},
      {"RecNum: 16; Position in File: 300", 16, 30, {}},
      {"RecNum: 1; Position in File: 0", 1, 15, {}},
      {"RecNum: 1; Position in File: 0", 1, 15, {kFirstRecords}},
      {"RecNum: 16; Position in File: 300", 16, 30, {}},
      {"RecNum: 26; Position in File: 500", 26, 40, {kLastRecords}},
      {"RecNum: 26; Position in File: 500", 26, 40, {kLastRecords}},
      {"RecNum: 1; Position in File: 0", 1, 15, {}},
      {"RecNum: 1; Position in File: 0", 1, 15, {}},
      {"RecNum: 20; Position in File: 380", 20, 34, {}},
      {"RecNum: 26; Position in File: 500", 26, 40, {kLastRecords}},
  };
  // The two screens beyond the table are the ruler of kPosition and the page after it.
  ASSERT_EQ(run.screens.size(), std::size(pages) + 2);
  for (size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    ExpectPage(run.screens[i], pages[i].header, pages[i].first, pages[i].last);
    EXPECT_EQ(run.screens[i].boxesBefore, pages[i].boxes);
  }
  // The ruler over the 18 columns before CR LF, then the record after the page.
  const Screen& ruler = run.screens[std::size(pages)];
  // The column numbers are read downwards, one digit per row: the tenth column shows 0, 0, 1, 0.
  // The first page ended with record 15, so the record under the ruler is 16.
  EXPECT_EQ(ruler.rows,
            (std::vector<std::string>{"000000000000000000",
                                      "000000000000000000",
                                      "000000000111111111",
                                      "123456789012345678",
                                      Record(16)}));
  // The ruler has used up record 16, so Forward goes on at 17 and not at 16.
  ExpectPage(run.screens.back(), "RecNum: 17; Position in File: 320", 17, 31);
}

// The last page ends with the last record. Forward from the page before it shows that page
// without a box when it is whole; a file of whole pages reaches its end with the box.
TEST(DataFileNavigation, TheLastPageEndsWithTheLastRecord) {
  // With 31 records the second page, 16 to 30, is whole and comes without a box; the next Forward
  // is pulled back to 31 - 14 = 17. With 30 records the second page ends exactly at the end of the
  // file, and its box comes at once.
  const struct {
    const char* name;
    int records;
    int forwards;
    int first, last;
    bool box;  // the last Forward shows "This are the last records!"
  } cases[] = {
      {"one record past two pages: the second page", 31, 1, 16, 30, false},
      {"one record past two pages: the last", 31, 2, 17, 31, true},
      {"two whole pages", 30, 1, 16, 30, true},
      {"three whole pages, from the second", 45, 2, 31, 45, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.dat", FixedFile(c.records));
    std::string script = kOpen;
    // Just the last Forward can show the box, so an Ok is added there and nowhere else.
    for (int i = 1; i <= c.forwards; ++i)
      script += i == c.forwards && c.box ? Menu(kForward) + Ok() : Menu(kForward);
    Replayed run = ReplayAndRead(dir, script + Show());
    ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
    ASSERT_EQ(run.screens.size(), 1u);
    ExpectPage(run.screens[0],
               "RecNum: " + std::to_string(c.first) +
                   "; Position in File: " + std::to_string((c.first - 1) * 20),
               c.first,
               c.last);
    EXPECT_EQ(run.screens[0].boxesBefore,
              c.box ? std::vector<std::string>{kLastRecords} : std::vector<std::string>{});
  }
}

TEST(DataFileNavigation, AFewRecordsAlwaysShowTheFirstPage) {
  Folder dir;
  dir.Write("data.dat", FixedFile(7));
  // 7 - 14 lies below 1, so both Forward and Goto 3 end on the page from record 1, and both say
  // that these are the last records.
  Replayed run = ReplayAndRead(
      dir, kOpen + Menu(kForward) + Ok() + Show() + Menu(kGoto) + Line("3") + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 2u);
  for (const Screen& screen : run.screens) {
    ExpectPage(screen, "RecNum: 1; Position in File: 0", 1, 7);
    EXPECT_EQ(screen.boxesBefore, std::vector<std::string>{kLastRecords});
  }
}

// Lines of 4 to 8 bytes and one of 60, longer than its line end lets the first record be.
TEST(DataFileNavigation, VariableRecordsGoBackToTheFirstPageAndCannotGoTo) {
  std::string bytes;
  std::vector<std::string> lines;
  for (int n = 1; n <= 40; ++n) {
    char text[4];
    std::snprintf(text, sizeof text, "V%02d", n);
    lines.push_back(n == 3 ? std::string(60, 'L') : text + std::string(n % 5, 'v'));
    bytes += lines.back() + "\r\n";
  }
  Folder dir;
  dir.Write("data.dat", bytes);
  // The two Oks after the open close the two boxes of the search. Backward and the last Forward
  // show two boxes each, Goto one.
  Replayed run = ReplayAndRead(dir,
                               kVariableLf + kOpen + Ok() + Ok() + Show() + Menu(kBackward) + Ok() +
                                   Ok() + Show() + Menu(kGoto) + Ok() + Show() + Menu(kForward) +
                                   Ok() + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 4u);
  // Record 3 is read whole with its line end, so the 15 records of the page are 15 lines.
  std::vector<std::string> first = {"RecNum: 1; Position in File: 0", ""};
  for (int n = 1; n <= 15; ++n) first.push_back(lines[n - 1]);
  EXPECT_EQ(run.screens[0].rows, first);
  EXPECT_EQ(run.screens[1].rows, first);
  // For variable records the box about the first records comes twice for one Backward, and the
  // script has to answer both.
  EXPECT_EQ(run.screens[1].boxesBefore, (std::vector<std::string>{kFirstRecords, kFirstRecords}));
  // Goto shows the page that follows: record 16 is line 16.
  EXPECT_EQ(run.screens[2].boxesBefore,
            std::vector<std::string>{"Not possible for variable Rec_Length!"});
  // This position is exact, because the page was reached by reading on from the one before; it is
  // looked up in the bytes that were written.
  EXPECT_EQ(run.screens[2].Row(1),
            "RecNum: 16; Position in File: " + std::to_string(bytes.find(lines[15])));
  EXPECT_EQ(run.screens[2].Row(3), lines[15]);
  // Forward near the end estimates the position from the longest record.
  EXPECT_EQ(run.screens[3].boxesBefore,
            (std::vector<std::string>{kLastRecords,
                                      "Can`t display the end correct for variable length!"}));
  // The estimate is (26 - 1) * 60 = 1500, with 26 = 40 - 14 and 60 as the longest record. The file
  // has just 334 bytes, so the header alone is checked and no records are expected below it.
  EXPECT_EQ(run.screens[3].Row(1), "RecNum: 26; Position in File: 1500");
}

// Each record is read as far as the longest needs: a record longer than the first one, and
// every record after it, shows whole (the demo's members.txt has a record with a field more).
TEST(DataFileDisplay, VariablePagesShowEveryRecordWhole) {
  // Read as raw bytes, since the same string is both written to the test folder and split into the
  // expected rows.
  std::ifstream demo(std::string(TESSARO_SOURCE_DIR) + "/demo/members.txt", std::ios::binary);
  const std::string members((std::istreambuf_iterator<char>(demo)), {});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"four short lines and a long one", "a;1\r\nbbbbbbbbbb;2\r\nc;3\r\nd;4\r\n"},
      {"members.txt", members},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.dat", c.bytes);
    Replayed run = ReplayAndRead(dir, kVariableLf + kOpen + Ok() + Ok() + Show());
    ASSERT_EQ(run.screens.size(), 1u) << run.result.transcript;
    std::vector<std::string> expected = {"RecNum: 1; Position in File: 0", ""};
    // Steps from line to line. The bytes must end with an LF: without one, find returns npos,
    // adding 1 wraps to 0, and the loop would start again. A case may also have no more than 15
    // lines, as one page is compared with the whole file.
    for (size_t at = 0; at < c.bytes.size(); at = c.bytes.find('\n', at) + 1) {
      expected.push_back(c.bytes.substr(at, c.bytes.find('\r', at) - at));
    }
    EXPECT_EQ(run.screens[0].rows, expected);
  }
}

TEST(DataFileDisplay, SemicolonRecordsAreCutAtTheirDelimiter) {
  Folder dir;
  // The array holds a NUL, so the length comes from sizeof, less the NUL that closes the literal.
  // On the screen the inner NUL shows as a blank: "be ta".
  const char bytes[] = "alpha;be\x00ta;gamma;";
  dir.Write("data.dat", std::string(bytes, sizeof bytes - 1));
  // The typed 3 is shorter than "alpha", yet the rows below are whole, because the search raises
  // the length to that of the longest record.
  Replayed run = ReplayAndRead(dir, kVariableSemicolon + kOpen + Line("3") + Ok() + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(
      run.screens[0].rows,
      (std::vector<std::string>{"RecNum: 1; Position in File: 0", "", "alpha", "be ta", "gamma"}));
}

TEST(DataFileDisplay, SemicolonRecordsOfALineFileRunOnInOneRow) {
  Folder dir;
  // Four records: "ab", "cd", "ef" CR LF "gh", and the last CR LF. The semicolons are dropped
  // without starting a row, so new rows come from the line ends inside the records. The file has
  // an LF, and no length is asked for.
  dir.Write("data.dat", "ab;cd;ef\r\ngh;\r\n");
  Replayed run = ReplayAndRead(dir, kVariableSemicolon + kOpen + Ok() + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0].Row(3), "abcdef");
  EXPECT_EQ(run.screens[0].Row(4), "gh");
}

TEST(DataFileDisplay, AsciiRecordsShowInTheWindowsCharacterSet) {
  Folder dir;
  // The length of 8 is given because of the NUL in the middle. With kAscii the bytes 81 and E1 are
  // shown as ü and ß, and the NUL as a blank.
  dir.Write("data.dat", std::string("K\x81hl\x00\xE1\r\n", 8));
  Replayed run = ReplayAndRead(dir, Menu(kAscii) + kOpen + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0].Row(3), "Kühl ß");
}

// A table that maps NUL to a letter must not move the end of a record of 2000 bytes, of which
// WorkRecord keeps 1999, past its buffer.
TEST(DataFileDisplay, EbcdicRecordsEndWithTheirOwnBytes) {
  Folder dir;
  // Takes the place of the installed table. It turns all 256 byte values into X, the NUL included,
  // so a record's end cannot be found by looking for a NUL after the translation.
  dir.Write("ebctoans.con", std::string(256, 'X'));
  // 4500 bytes at length 2000 give two records; the last 500 bytes are none. Each row shows 1999
  // X, one less than the record has.
  dir.Write("data.dat", std::string(4500, '\xC1'));
  Replayed run = ReplayAndRead(dir, Menu(kEbcdic) + kOpen + Line("2000") + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(
      run.screens[0].rows,
      (std::vector<std::string>{
          "RecNum: 1; Position in File: 0", "", std::string(1999, 'X'), std::string(1999, 'X')}));
}

// The file is a hole of just over 3 GiB with one record at each end.
TEST(DataFileNavigation, PagesToTheEndOfAFileOverThreeGigabytes) {
  constexpr int64_t kRecords = 161061274;  // of 20 bytes: 3 GiB and 8 bytes
  Folder dir;
  dir.Write("data.dat", Record(1) + "\r\n");
  // Growing the file this way fills it with zero bytes, which on most file systems take up no disk
  // space.
  fs::resize_file(dir.path() / "data.dat", kRecords * 20);
  {
    // Opened for reading and writing, since opening for writing alone would empty the file. The
    // block closes the stream, so the last record is on file before the replay starts.
    std::fstream file(dir.path() / "data.dat", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((kRecords - 1) * 20);
    file << "LAST..............\r\n";
  }
  Replayed run = ReplayAndRead(dir, kOpen + Menu(kGoto) + Line("2000000000") + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  const Screen& page = run.screens[0];
  // 161061274 - 14 = 161061260, and 161061259 * 20 = 3221225180. That is more than 2147483647, so
  // a position kept in a signed 32-bit number would come out wrong here.
  EXPECT_EQ(page.Row(1), "RecNum: 161061260; Position in File: 3221225180");
  // The records of the hole are blanks without a line end, so the last one follows them.
  EXPECT_EQ(page.Row(3), std::string(14 * 20, ' ') + "LAST..............");
}

TEST(CloseCommand, WithNothingOpenPutsTheMarksBack) {
  Folder dir;
  // The two commands first move the marks away from their starting state, so that there is
  // something for Close to put back.
  Replayed run =
      ReplayAndRead(dir, Menu(kAscii) + Menu(kAppendRunNo) + Yes() + Yes() + Menu(kClose));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  const std::string& transcript = run.result.transcript;
  size_t close = transcript.find("beep 1\nbox \"CHECK\" \"No File is open!\" 0x30 -> ok\n");
  ASSERT_NE(close, std::string::npos);
  // The marks are looked for from the Close box on, as the earlier part of the transcript has mark
  // changes of its own.
  std::string after = transcript.substr(close);
  for (const std::string& mark : {Check(kOriginal, true),
                                  Check(kAscii, false),
                                  Check(kFixRecLength, true),
                                  Check(kNoTranslate, true),
                                  Check(kDelRecord, true),
                                  Check(kAppendRunNo, false)}) {
    EXPECT_TRUE(HasLines(after, mark)) << mark;
  }
}

TEST(CloseCommand, ClosesTheDataFileAndClearsTheConsole) {
  Folder dir;
  dir.Write("data.dat", FixedFile(3));
  // Show stands before the Ok, so it reads the screen while the box "File closed!" is open,
  // already cleared. The Forward then proves that the file is really closed.
  Replayed run = ReplayAndRead(dir, kOpen + Menu(kClose) + Show() + Ok() + Menu(kForward) + Ok());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_TRUE(HasLines(run.result.transcript,
                       "beep 1\nscreen\ncursor 1 1\nend screen\n"
                       "box \"CHECK\" \"File closed!\" 0x30 -> ok"));
  EXPECT_TRUE(
      HasLines(run.result.transcript, "beep 0\nbox \"ERROR\" \"No File is Open!\" 0x10 -> ok"));
}

TEST(DataFileOpen, TakesALoadedStructureOrScansAndUnloadsIt) {
  Folder dir;
  dir.Write("data.dat", "one\r\ntwo\r\nthree\r\n");
  // The structure says 2 records of 50 bytes, while the data file has three short lines. The
  // difference shows which of the two the program went by.
  dir.Write("data.str", StructureText("data.dat", 2, 100, 50, {50}));
  std::string load = Menu(kOpenStructure) + File("data.str") + Ok();
  // Yes takes the figures from the structure and skips the scan: the screen gives 50 and 2, and
  // the third line of the file stays out of the page.
  Replayed used = ReplayAndRead(dir, load + kVariableLf + kOpen + Yes() + Show() + Ok() + Show());
  ASSERT_EQ(used.result.status, 0) << used.result.diagnostics;
  ASSERT_EQ(used.screens.size(), 2u);
  EXPECT_EQ(used.screens[0].Row(2), " max. RecLength:50");
  EXPECT_EQ(used.screens[0].Row(3), " Rec_Amount    :2");
  EXPECT_TRUE(HasLines(used.result.transcript,
                       "beep 4\nbox \"Check\" \"Structure is Open! Use it?\" 0x04 -> yes"));
  EXPECT_TRUE(HasLines(used.result.transcript,
                       "beep 48\nscreen"));  // with an LF delimiter the box has its beep
  EXPECT_EQ(used.screens[1].Row(3), "one");
  EXPECT_EQ(used.screens[1].Row(4), "two");
  EXPECT_EQ(used.screens[1].rows.size(), 4u);  // two records

  // No: the file is scanned, and the structure is gone for the next open and for Close.
  Replayed scanned = ReplayAndRead(dir,
                                   load + kVariableLf + kOpen + No() + Ok() + Show() + Ok() +
                                       kOpen + Ok() + Ok() + Menu(kClose) + Menu(kClose));
  ASSERT_EQ(scanned.result.status, 0) << scanned.result.diagnostics;
  ASSERT_EQ(scanned.screens.size(), 1u);
  EXPECT_EQ(scanned.screens[0].Row(3), " Rec_Amount    :3");
  EXPECT_EQ(scanned.boxes.back(), "No File is open!");
  // Counts the question over both opens. A structure that was still loaded would raise it to 2.
  int questions = 0;
  for (const std::string& box : scanned.boxes) questions += box == "Structure is Open! Use it?";
  EXPECT_EQ(questions, 1);
}

TEST(CloseCommand, ClosesALoadedStructure) {
  Folder dir;
  dir.Write("data.str", StructureText("data.dat", 2, 100, 50, {50}));
  // No data file is open here, and data.dat does not even exist. The loaded structure alone makes
  // the first Close report "File closed!".
  Replayed run = ReplayAndRead(
      dir,
      Menu(kOpenStructure) + File("data.str") + Ok() + Menu(kClose) + Ok() + Menu(kClose) + Ok());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_EQ(run.boxes,
            (std::vector<std::string>{"Load Structure!", "File closed!", "No File is open!"}));
}

// Append_RuNo and Split_File show the page in view again after their prompts.
TEST(OptionCommands, ShowTheSamePageAgain) {
  Folder dir;
  dir.Write("data.dat", FixedFile(40));
  // The Forward first moves to record 16, so that falling back to the first page would be noticed.
  // The prompts are answered in different ways, with Yes and with No, with and without a typed
  // number, and the page must come back after each.
  Replayed run = ReplayAndRead(
      dir,
      kOpen + Menu(kForward) + Menu(kAppendRunNo) + Yes() + No() + Line("1000") + Show() +
          Menu(kAppendRunNo) + Yes() + Yes() + Show() + Menu(kSplitFile) + Yes() + Line("0") +
          Show() + Menu(kSplitFile) + No() + Show() + Menu(kAppendRunNo) + No() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 5u);
  for (const Screen& screen : run.screens) {
    ExpectPage(screen, "RecNum: 16; Position in File: 300", 16, 30);
  }
  const std::string& transcript = run.result.transcript;
  EXPECT_TRUE(HasLines(transcript, "read \"1000\""));
  // The mark follows the answer: Yes sets it, even though the number typed next is 0, and No
  // clears it.
  EXPECT_TRUE(HasLines(
      transcript,
      "box \"CHECK\" \"You want split a DATFile?\" 0x04 -> yes\n" + Check(kSplitFile, true)));
  EXPECT_TRUE(HasLines(
      transcript,
      "box \"CHECK\" \"You want split a DATFile?\" 0x04 -> no\n" + Check(kSplitFile, false)));
  EXPECT_TRUE(HasLines(transcript,
                       "box \"CHECK\" \"Append Running Number (7 Digits)?\" 0x04 -> no\n" +
                           Check(kAppendRunNo, false)));
}

TEST(OptionCommands, VariableRecordsStepBackToTheFirstPage) {
  Folder dir;
  dir.Write("data.dat", FixedFile(40));
  // The Goto is refused but moves on to the page from record 16. The option command then shows
  // records 1 to 15 again, whereas a fixed file would keep its page.
  Replayed run = ReplayAndRead(
      dir,
      kVariableLf + kOpen + Ok() + Ok() + Menu(kGoto) + Ok() + Menu(kSplitFile) + No() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  ExpectPage(run.screens[0], "RecNum: 1; Position in File: 0", 1, 15);
}

TEST(VariableRecLength, RefusesWhileAFileIsOpen) {
  Folder dir;
  dir.Write("data.dat", FixedFile(3));
  // Forward is there to show what the refusal leaves behind: it reports that no file is open, so
  // the refused command has closed the file. The marks stay on the fixed length.
  Replayed run = ReplayAndRead(dir, kOpen + Menu(kVariableRecLength) + Menu(kForward));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_TRUE(
      HasLines(run.result.transcript,
               "beep 16\nbox \"Error\" \"Please select \\\"FileTyp->Variable Rec_Length\\\" "
               "before ->OPEN!\" 0x10 -> ok\n" +
                   Check(kFixRecLength, true) + Check(kVariableRecLength, false)));
  EXPECT_EQ(run.boxes.back(), "No File is Open!");
}

TEST(DataFileOpen, CancellingKeepsTheOpenFile) {
  Folder dir;
  dir.Write("data.dat", FixedFile(20));
  // 20 records put the last page at 20 - 14 = 6, byte 100. Forward reaches it after the cancelled
  // dialog, so the file and its place were kept.
  Replayed run =
      ReplayAndRead(dir, kOpen + Menu(kOpenDataFile) + Cancel() + Menu(kForward) + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  ExpectPage(run.screens[0], "RecNum: 6; Position in File: 100", 6, 20);
}

// A dBASE III table of the given NAME values (one character field of 10).
std::string DbaseTable(const std::vector<std::string>& names) {
  // The records are live ones, with a blank as deletion flag, and the byte 1A closes the table as
  // its end mark.
  const std::vector<TestField> fields = {{"NAME", 'C', 10}};
  std::vector<std::string> records;
  for (const std::string& name : names) records.push_back(TestRecord(' ', fields, {name}));
  return Dbase3Table(fields, records) + "\x1A";
}

// The navigation commands on a dBASE table stop at its ends; Position has nothing to show.
TEST(DataFileNavigation, DbaseTablesStopAtTheirEnds) {
  Folder dir;
  dir.Write("table.dbf", DbaseTable({"Alpha", "Beta"}));
  // Position has no Show of its own, so its box is counted with that of the following Goto 0, and
  // the fourth screen has two boxes before it.
  Replayed run =
      ReplayAndRead(dir,
                    Menu(kOpenDbase) + File("table.dbf") + Menu(kBackward) + Ok() + Show() +
                        Menu(kForward) + Show() + Menu(kForward) + Ok() + Show() + Menu(kPosition) +
                        Ok() + Menu(kGoto) + Line("0") + Ok() + Show() + Menu(kGoto) + Line("99") +
                        Ok() + Show() + Menu(kSplitFile) + No() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  // A table moves by one record and not by pages. Goto 0 stops at record 1 and Goto 99 at record
  // 2, each with the box of that end.
  const struct {
    const char* recNum;
    std::vector<std::string> boxes;
  } shown[] = {
      {"RecNum:1", {"This is Record 1 !"}},
      {"RecNum:2", {}},
      {"RecNum:2", {"This is the last Record!"}},
      {"RecNum:1", {"Look in InfoStruc!", "This is Record 1 !"}},
      {"RecNum:2", {"This is the last Record!"}},
      {"RecNum:2", {"You want split a DATFile?"}},
  };
  ASSERT_EQ(run.screens.size(), std::size(shown));
  for (size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i));
    EXPECT_EQ(run.screens[i].rows.back(), shown[i].recNum);
    EXPECT_EQ(run.screens[i].boxesBefore, shown[i].boxes);
  }
  // Screen 4 is the one after Goto 99. The option command must draw the same record once more,
  // with the same rows.
  EXPECT_EQ(run.screens.back().rows, run.screens[4].rows);
}

// Each box of opening and navigation with the beep before it (or none), its caption and style.
TEST(DataFileNavigation, BoxesCarryTheirBeepsCaptionsAndStyles) {
  auto box = [](const std::string& caption, const std::string& text, const char* style) {
    return "box \"" + caption + "\" \"" + text + "\" " + style + " -> ok\n";
  };
  // The usual form here: caption ERROR and style 0x10. The beep is left out, because some of these
  // boxes come without one of their own.
  auto stop = [&](const std::string& text) { return box("ERROR", text, "0x10"); };
  Folder dir;
  // 18 records of one letter, the last without a semicolon. They fit just over one page, so a
  // single Forward already comes to the end.
  dir.Write("data.dat", "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r");
  dir.Write("table.dbf", DbaseTable({"Alpha"}));
  // The transcript gives the resolved path, which differs from the plain one if the temporary
  // folder is reached through a link. The file must exist by now, or canonical throws.
  const std::string path = fs::canonical(dir.path() / "data.dat").string();
  // Within one string the lines must follow each other directly, which also proves that no beep
  // stands between two boxes. Separate strings may have other output between them, and their order
  // is not checked.
  const struct {
    std::string script;
    std::vector<std::string> sequences;
  } runs[] = {
      {Menu(kForward) + Menu(kBackward) + Menu(kPosition) + Menu(kGoto),
       {"beep 0\n" + stop("No File is Open!") + "beep 0\n" + stop("No File is Open!") + "beep 0\n" +
        stop("No File is Open!") + "beep 0\n" + stop("No File is Open!")}},
      {kVariableSemicolon + kOpen + Line("1") + Menu(kForward) + Menu(kBackward) + Menu(kGoto),
       {"choose -> " + path + "\n" + stop("No CR/LF ($0D$0A) exists or Reclength>2000!"),
        "beep 48\n" + box("Please Wait", "Search max. RecLength!", "0x30") + "beep 48\n" +
            box("Check", "Search_Run Ready!", "0x30"),
        "beep 0\n" + stop(kLastRecords) +
            stop("Can`t display the end correct for variable length!") + stop(kFirstRecords) +
            stop(kFirstRecords) + "beep 0\n" + stop("Not possible for variable Rec_Length!")}},
      {Menu(kOpenDbase) + File("table.dbf") + Menu(kBackward) + Menu(kForward) + Menu(kPosition),
       {"beep 1\n" + stop("This is Record 1 !") + "beep 0\n" + stop("This is the last Record!") +
        "beep 0\n" + stop("Look in InfoStruc!")}},
  };
  for (const auto& run : runs) {
    Replayed replayed = ReplayAndRead(dir, run.script);
    ASSERT_EQ(replayed.result.status, 0) << replayed.result.diagnostics;
    for (const std::string& sequence : run.sequences) {
      EXPECT_NE(replayed.result.transcript.find(sequence), std::string::npos)
          << sequence << "\nin\n"
          << replayed.result.transcript;
    }
  }
}

TEST(VariableRecLength, RefusesWhileADbaseTableIsOpen) {
  Folder dir;
  dir.Write("table.dbf", DbaseTable({"Alpha"}));
  // The Show reads the screen while the refusal box is open: it is already empty. The Forward then
  // finds no open file, so the refusal closes the table too.
  Replayed run = ReplayAndRead(dir,
                               Menu(kOpenDbase) + File("table.dbf") + Menu(kVariableRecLength) +
                                   Show() + Ok() + Menu(kForward));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_TRUE(
      HasLines(run.result.transcript, "box \"Error\" \"dbase-files should be fix!\" 0x10 -> ok"));
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_TRUE(run.screens[0].rows.empty());
  EXPECT_EQ(run.boxes.back(), "No File is Open!");
}

// The output names, seen in the name of the file that a conversion writes.
TEST(DataFileOpen, DerivesTheOutputNamesFromTheTitle) {
  // CUSTOMER.DAT has 12 characters, loses the U, then the last four, and gets "c.dat":
  // CSTOMERc.dat. README has no extension but loses four characters all the same, which leaves RE.
  const struct {
    const char* title;
    const char* output;
  } cases[] = {
      {"CUSTOMER.DAT", "CSTOMERc.dat"},  // more than 11 characters lose the second
      {"DATA.TXT", "DATAc.dat"},
      {"README", "REc.dat"},  // the last four go, whatever they are
      {"AB", "ABc.dat"},      // too short to lose any
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Folder dir;
    dir.Write(c.title, "abc\r\n");
    Replayed run = ReplayAndRead(dir,
                                 Menu(kOpenDataFile) + File(c.title) + Menu(kAppendRunNo) + Yes() +
                                     Yes() + Menu(kConvertDataFile) + Yes());
    ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
    EXPECT_TRUE(dir.Exists(c.output));
  }
}

TEST(DataFileOpen, KeepsALongPathWhole) {
  Folder dir;
  // 60 + 1 + 60 and "/data.dat" make 130 characters, to which the path of the temporary folder is
  // added.
  std::string folder = std::string(60, 'd') + "/" + std::string(60, 'e');
  dir.Write(folder + "/data.dat", FixedFile(2));
  Replayed run = ReplayAndRead(dir, Menu(kOpenDataFile) + File(folder + "/data.dat") + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 1u);
  ExpectPage(run.screens[0], "RecNum: 1; Position in File: 0", 1, 2);
}

// The demo files open as they are meant to.
TEST(DataFileOpen, DemoFiles) {
  Folder dir;
  fs::copy_file(fs::path(TESSARO_SOURCE_DIR) / "demo" / "customers.dat",
                dir.path() / "customers.dat");
  fs::copy_file(fs::path(TESSARO_SOURCE_DIR) / "demo" / "orders.txt", dir.path() / "orders.txt");
  // The Close has to come before kVariableSemicolon, which is refused while customers.dat is open.
  // The typed 20 answers the question for a length in orders.txt.
  Replayed run =
      ReplayAndRead(dir,
                    Menu(kOpenDataFile) + File("customers.dat") + Menu(kGoto) + Line("1000") +
                        Ok() + Show() + Menu(kClose) + kVariableSemicolon + Menu(kOpenDataFile) +
                        File("orders.txt") + Line("20") + Ok() + Show() + Ok() + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  ASSERT_EQ(run.screens.size(), 3u);
  // Byte 1250 for record 26 means records of 50 bytes, and 26 + 14 = 40 is the last record. It
  // stands in row 17, after the header, the empty row and 14 records.
  EXPECT_EQ(run.screens[0].Row(1), "RecNum: 26; Position in File: 1250");
  EXPECT_EQ(run.screens[0].Row(17).substr(0, 5), "0040 ");
  // This screen has the figures of the search; the first page of orders.txt follows once the box
  // is closed.
  EXPECT_EQ(run.screens[1].Row(3), " Rec_Amount    :30");
  EXPECT_EQ(run.screens[2].Row(3).substr(0, 6), "10001,");
}

}  // namespace
