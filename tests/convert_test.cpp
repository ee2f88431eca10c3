// Data file conversion (kConvertDataFile), the insert string (kPrefix, kSuffix) and sample files
// (kSample): the exact bytes of the files written, through the replay program.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "con_table.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// The customer mode with this table gives a conversion something to do without changing a byte;
// with no option on, the run would end at "Nothing to do!".
const std::string kIdentity = IdentityTable();
// Its own inverse, so that it serves both ways between "EBCDIC" and ANSI; A (0x41) is 0xC1.
const std::string kFlipHighBit = TopBitFlippedTable();
// Differs from the flipping tables, so the output shows which table was used: R001-DATA- becomes
// r001-data-, with digits and hyphens unchanged.
const std::string kLowerCase = ConTable([](int i) { return std::tolower(i); });

// A folder whose tables are known byte by byte; "customer.con" is the identity.
struct Folder : TempDir {
  // All five tables are in place before the program starts, so no mode is taken back for want of
  // its file. Tests that need real EBCDIC use a plain TempDir with the installed tables instead.
  Folder() {
    Write("customer.con", kIdentity);
    Write("ebctoans.con", kFlipHighBit);
    Write("ebctoasc.con", kFlipHighBit);
    Write("anstoebc.con", kFlipHighBit);
    Write("asctoebc.con", kLowerCase);
  }
};

// A wrong status is reported but the result is still returned, so the caller's own checks run too.
// A test that expects another status calls RunReplay itself.
ReplayResult Replay(const Folder& dir, const std::string& script) {
  ReplayResult result = RunReplay(dir.path(), script);
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  return result;
}

// "R001-DATA-": 10 data bytes.
std::string Data(int n) {
  // The 10 bytes hold for numbers up to 999. A fourth digit would make the record longer and upset
  // the fixed length the tests count on.
  char text[16];
  std::snprintf(text, sizeof text, "R%03d-DATA-", n);
  return text;
}

// Records `first` to `last`, each the data, then `tail`.
std::string Records(int first, int last, const std::string& tail = "\r\n") {
  std::string bytes;
  for (int n = first; n <= last; ++n) bytes += Data(n) + tail;
  return bytes;
}

// The output expected with running numbers: 10 data bytes, seven digits and CR LF, 19 bytes a
// record. `number` counts apart from `n`, so Numbered(1, 2, 41) gives R001-DATA-0000041 and
// R002-DATA-0000042. A `last` below `first` gives an empty string, which the full-disk test uses
// for an output without a whole record.
std::string Numbered(int first, int last, int number) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07d", number++);
    bytes += Data(n) + digits + "\r\n";
  }
  return bytes;
}

// Goes by the length of the string, so `part` may contain NUL bytes.
std::string Repeat(const std::string& part, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += part;
  return bytes;
}

// 8-byte records without line ends: "R001DATA".
std::string Plain(int records) {
  std::string bytes;
  for (int n = 1; n <= records; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "R%03dDATA", n);
    bytes += text;
  }
  return bytes;
}

// The record length comes from the CR LF of the first lines, so nothing more is asked. The outputs
// of data.txt are datac.dat, or datac1.dat, datac2.dat and so on when it is split.
const std::string kOpen = Menu(kOpenDataFile) + File("data.txt");
// Records without line ends do not show their length, so the program asks for it; the extra line
// answers 8.
const std::string kOpenPlain = Menu(kOpenDataFile) + File("data.txt") + Line("8");
// The first Yes switches the numbers on, the second lets them start at 1. A No in its place leads
// to a typed start number.
const std::string kRunNo = Menu(kAppendRunNo) + Yes() + Yes();
// Contains the Yes to the question before the run. Whatever a test appends answers what comes up
// during the run, such as an overwrite question or a key poll.
const std::string kConvert = Menu(kConvertDataFile) + Yes();
constexpr char kReady[] = "DATFILE READY! INI_ALL!";

std::string Split(int records) { return Menu(kSplitFile) + Yes() + Line(std::to_string(records)); }

using Files = std::vector<std::pair<std::string, std::string>>;

// The cases name the members they set, which must follow the order of declaration. Members left
// out are empty, and their checks then loop over nothing.
struct ConvertCase {
  const char* name;
  std::string data;    // data.txt
  std::string script;  // from start-up on
  Files expected;      // files and their exact bytes
  std::vector<std::string> absent;
  std::vector<std::string> boxes;  // texts the transcript shows
};

// Each case gets its own folder, so no output of one can trigger the overwrite question in the
// next.
void RunCases(const std::vector<ConvertCase>& cases) {
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    ReplayResult result = Replay(dir, c.script);
    for (const auto& [name, bytes] : c.expected) {
      // A failed ASSERT leaves RunCases altogether: the remaining cases are not run.
      ASSERT_TRUE(dir.Exists(name)) << name << "\n" << result.transcript;
      EXPECT_EQ(dir.Read(name), bytes) << name;
    }
    for (const std::string& name : c.absent) EXPECT_FALSE(dir.Exists(name)) << name;
    for (const std::string& box : c.boxes) EXPECT_TRUE(HasBox(result.transcript, box)) << box;
    // Whatever the options, the conversion must leave its input as it was.
    EXPECT_EQ(dir.Read("data.txt"), c.data);
  }
}

// A split takes effect only when its count is below the number of records: 3 records split by 2
// give files of 2 and 1, but split by 3 they give one file whose name has no number. When the
// count divides evenly, as 20 by 10, no empty third file may follow.
TEST(ConvertDataFile, FixedRecordsNumbersAndSplits) {
  // The record of 1998 bytes and its CR LF fill the 2000 bytes of the buffer, and the numbered
  // line is 2007 bytes long. It is accepted all the same, while a prefix has to fit within the
  // 2000.
  RunCases({
      {.name = "CR LF records with running numbers",
       .data = Records(1, 3),
       .script = kOpen + kRunNo + kConvert,
       .expected = {{"datac.dat", Numbered(1, 3, 1)}},
       .boxes = {kReady}},
      {.name = "a record that fills the buffer still gets its running number",
       .data = std::string(1998, 'L') + "\r\n",
       .script = kOpen + kRunNo + kConvert,
       .expected = {{"datac.dat", std::string(1998, 'L') + "0000001\r\n"}},
       .boxes = {kReady}},
      {.name = "Split 2: files of 2 and 1",
       .data = Records(1, 3),
       .script = kOpen + Split(2) + kConvert,
       .expected = {{"datac1.dat", Records(1, 2)}, {"datac2.dat", Records(3, 3)}},
       .absent = {"datac.dat"}},
      {.name = "Split 3: one unsplit file",
       .data = Records(1, 3),
       .script = kOpen + Split(3) + kConvert,
       .expected = {{"datac.dat", Records(1, 3)}},
       .absent = {"datac1.dat"}},
      {.name = "Split 4: the warning, then one file",
       .data = Records(1, 3),
       .script = kOpen + Split(4) + kConvert,
       .expected = {{"datac.dat", Records(1, 3)}},
       .absent = {"datac1.dat"},
       .boxes = {"Record amount < split_counter!"}},
      {.name = "15 records, Split 10",
       .data = Records(1, 15),
       .script = kOpen + Split(10) + kConvert,
       .expected = {{"datac1.dat", Records(1, 10)}, {"datac2.dat", Records(11, 15)}}},
      {.name = "20 records, Split 10",
       .data = Records(1, 20),
       .script = kOpen + Split(10) + kConvert,
       .expected = {{"datac1.dat", Records(1, 10)}, {"datac2.dat", Records(11, 20)}},
       .absent = {"datac3.dat"}},
      {.name = "numbers go on across split files",
       .data = Records(1, 3),
       .script = kOpen + kRunNo + Split(2) + kConvert,
       .expected = {{"datac1.dat", Numbered(1, 2, 1)}, {"datac2.dat", Numbered(3, 3, 3)}}},
      {.name = "a typed start number",
       .data = Records(1, 2),
       .script = kOpen + Menu(kAppendRunNo) + Yes() + No() + Line("41") + kConvert,
       .expected = {{"datac.dat", Numbered(1, 2, 41)}}},
      {.name = "no CR LF: each record gets one",
       .data = Plain(3),
       .script = kOpenPlain + Menu(kCustomer) + kConvert,
       .expected = {{"datac.dat", "R001DATA\r\nR002DATA\r\nR003DATA\r\n"}}},
      {.name = "suffix on CR LF records",
       .data = Records(1, 2),
       .script = kOpen + Menu(kSuffix) + Yes() + Line("XY") + kConvert,
       .expected = {{"datac.dat", Records(1, 2, "XY\r\n")}}},
      {.name = "suffix on records without CR LF",
       .data = Plain(2),
       .script = kOpenPlain + Menu(kSuffix) + Yes() + Line("XY") + kConvert,
       .expected = {{"datac.dat", "R001DATAXY\r\nR002DATAXY\r\n"}}},
      {.name = "prefix with running numbers",
       .data = Records(1, 2),
       .script = kOpen + Menu(kPrefix) + Yes() + Line(">>") + kRunNo + kConvert,
       .expected = {{"datac.dat", ">>R001-DATA-0000001\r\n>>R002-DATA-0000002\r\n"}}},
  });
}

// A record's own line end is part of the record and goes through the table; the line end
// the conversion adds does not.
TEST(ConvertDataFile, TheRecordsOwnLineEndIsTranslated) {
  // The two cases differ only in who supplies the line end: the data file, or the conversion.
  const struct {
    const char* name;
    std::string data;
    std::string open;
    std::string expected;
  } cases[] = {
      {"own CR LF", "AB\r\nCD\r\n", kOpen, "ABRNCDRN"},
      {"no line end of its own", "ABCD", kOpen + Line("2"), "AB\r\nCD\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    // Mapping CR to R and LF to N makes the path of each line end visible: AB CR LF comes out as
    // ABRN, while a line end added afterwards stays CR LF.
    dir.Write("customer.con", ConTable([](int i) {
                return i == '\r' ? 'R' : i == '\n' ? 'N' : i;
              }));
    dir.Write("data.txt", c.data);
    ReplayResult result = Replay(dir, c.open + Menu(kCustomer) + kConvert);
    EXPECT_EQ(dir.Read("datac.dat"), c.expected) << result.transcript;
  }
}

// The NUL read becomes a blank; the X that the table maps to NUL is written as NUL.
TEST(ConvertDataFile, TableEntryThatIsNulIsWrittenAsItIs) {
  Folder dir;
  dir.Write("customer.con", ConTable([](int i) { return i == 'X' ? 0 : i; }));
  // The length 12 is given because the literal contains a NUL; without it the string would end
  // after AB.
  dir.Write("data.txt", std::string("AB\0XYZ-DAT\r\n", 12));
  Replay(dir, kOpen + Menu(kCustomer) + kConvert);
  EXPECT_EQ(dir.Read("datac.dat"), std::string("AB \0YZ-DAT\r\n", 12));
}

TEST(ConvertDataFile, VariableRecordsMadeFixed) {
  // The Yes takes the line feed as the end of a record. The No in the next line leads to a typed
  // delimiter instead.
  const std::string lf = Menu(kVariableRecLength) + Yes();
  const std::string semicolon = Menu(kVariableRecLength) + No() + Line(";");
  // A structure of fields 3, 4 and 2 (9 bytes), then Make_Fix with the field delimiter comma.
  const std::string fields = Menu(kOpenStructure) + File("data.str") + lf + kOpen + Yes() +
                             Menu(kMakeFix) + Yes() + Yes() + Line(",") + No() + kConvert;
  // Differs from `fields` in its last answers: Yes and a quotation mark name a text delimiter,
  // where `fields` says No to one.
  const std::string quoted = Menu(kOpenStructure) + File("data.str") + lf + kOpen + Yes() +
                             Menu(kMakeFix) + Yes() + Yes() + Line(",") + Yes() + Line("\"") +
                             kConvert;
  // Lines are padded to the longest one: ABC gets seven blanks beside DEFGHIJKLM. With semicolon
  // records the typed length 5 gives lines of six columns, because the delimiter's place is kept
  // as a blank. A suffix stands behind the padding, and the running number behind the suffix.
  RunCases({
      {.name = "lines padded to the record length",
       .data = "ABC\r\nDEFGHIJKLM\r\n",
       .script = lf + kOpen + Menu(kCustomer) + kConvert,
       .expected = {{"datac.dat", "ABC       \r\nDEFGHIJKLM\r\n"}}},
      {.name = "a last line without its line end is kept",
       .data = "ABC\r\nDEFGH",
       .script = lf + kOpen + Menu(kCustomer) + kConvert,
       .expected = {{"datac.dat", "ABC  \r\nDEFGH\r\n"}}},
      {.name = "semicolon records",
       .data = "ABC;DEFGH;",
       .script = semicolon + Menu(kOpenDataFile) + File("data.txt") + Line("5") + Menu(kCustomer) +
                 kConvert,
       .expected = {{"datac.dat", "ABC   \r\nDEFGH \r\n"}}},
      {.name = "variable records with running numbers and a suffix",
       .data = "ABC\r\nDEFGHIJKLM\r\n",
       .script = lf + kOpen + Menu(kSuffix) + Yes() + Line("+") + kRunNo + kConvert,
       .expected = {{"datac.dat", "ABC       +0000001\r\nDEFGHIJKLM+0000002\r\n"}}},
  });
  struct FieldCase {
    const char* name;
    std::string structure;
    std::string data;
    std::string script;
    std::string expected;
    const char* box;
  };
  // The number before the list is the record length, the sum of the field widths: 3 + 4 + 2 = 9
  // here and 4 + 2 = 6 below.
  const std::string structure39 = StructureText("data.txt", 2, 22, 9, {3, 4, 2});
  const std::string structure42 = StructureText("data.txt", 1, 9, 6, {4, 2});
  // With widths 3, 4 and 2, AB,CDEF,X becomes "AB ", "CDEF" and "X ". ABCD does not fit into the
  // first field and ends the run, but the record before it stays written. A fourth field has no
  // width in the structure, so a single character is too long for it. Quotation marks count
  // towards the width: "AB" with its quotes fills all four columns, and they turn into blanks.
  const FieldCase fieldCases[] = {
      {"fields 3, 4, 2",
       structure39,
       "AB,CDEF,X\r\nA,B,C\r\n",
       fields,
       "AB CDEFX \r\nA  B   C \r\n",
       kReady},
      {"field 1 too long ends the run",
       structure39,
       "AB,CDEF,X\r\nABCD,EF,X\r\n",
       fields,
       "AB CDEFX \r\n",
       "Field 1 longer as specified!"},
      {"more fields than the structure",
       structure39,
       "A,B,C,D,E\r\n",
       fields,
       "",
       "Field 4 longer as specified!"},
      {"a text delimiter becomes blanks",
       structure42,
       "\"AB\",CD\r\n",
       quoted,
       " AB CD\r\n",
       kReady},
  };
  for (const FieldCase& c : fieldCases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    dir.Write("data.str", c.structure);
    ReplayResult result = Replay(dir, c.script);
    EXPECT_EQ(dir.Read("datac.dat"), c.expected) << result.transcript;
    EXPECT_TRUE(HasBox(result.transcript, c.box));
    // Compares addresses, not texts. This works because a case that expects the ready box stores
    // the array kReady itself.
    EXPECT_EQ(HasBox(result.transcript, kReady), c.box == kReady);
  }
}

TEST(ConvertDataFile, RunningNumberDigitsFollowTheWrittenCharacterSet) {
  const std::string ebcdic = "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8";  // ABCD EFGH flipped
  struct Case {
    const char* name;
    std::string data;
    std::string script;
    std::string expected;
  };
  // The digits do not pass through the tables. The lower-case table leaves 0x30 alone and the
  // flipping table would make it 0xB0, yet EBCDIC output must show 0xF0, the EBCDIC zero. What
  // counts is the character set written: an EBCDIC file converted by EBCTOASC gets ASCII digits,
  // an untranslated one EBCDIC digits. The line end added is CR LF in each case.
  const Case cases[] = {
      {"ASCTOEBC on an ASCII file: EBCDIC digits",
       Records(1, 1),
       kOpen + Menu(kAscToEbc) + kRunNo + kConvert,
       "r001-data-\xF0\xF0\xF0\xF0\xF0\xF0\xF1\r\n"},
      {"EBCTOASC on an EBCDIC file: ASCII digits",
       ebcdic,
       Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.txt") + Line("4") + Menu(kEbcToAsc) +
           kRunNo + kConvert,
       "ABCD0000001\r\nEFGH0000002\r\n"},
      {"an EBCDIC file untranslated: EBCDIC digits",
       ebcdic,
       Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.txt") + Line("4") + kRunNo + kConvert,
       "\xC1\xC2\xC3\xC4\xF0\xF0\xF0\xF0\xF0\xF0\xF1\r\n\xC5\xC6\xC7\xC8\xF0\xF0\xF0\xF0\xF0\xF0"
       "\xF2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    ReplayResult result = Replay(dir, c.script);
    EXPECT_EQ(dir.Read("datac.dat"), c.expected) << result.transcript;
  }
}

// Padding, the blanks for NUL bytes and the line end go in as EBCDIC into EBCDIC records, so
// that EBCTOASC makes them blanks and CR LF; an untranslated output keeps EBCDIC blanks (0x40)
// and ends its lines with CR LF. The shipped IBM037 tables; delimiters typed as EBCDIC codes.
TEST(ConvertDataFile, EbcdicRecordsGetEbcdicBlanksAndLineEnds) {
  const std::string structure = StructureText("data.txt", 2, 12, 6, {4, 2});
  // AB,C;DEF,GH; in EBCDIC, fields of 4 and 2 from the structure file.
  const std::string fields = "\xC1\xC2\x6B\xC3\x5E\xC4\xC5\xC6\x6B\xC7\xC8\x5E";
  // 94 is 0x5E, the EBCDIC semicolon that ends a record, and 107 is 0x6B, the comma between
  // fields. The last No declines a text delimiter.
  const std::string makeFix = Menu(kOpenStructure) + File("data.str") + Menu(kEbcdic) +
                              Menu(kVariableRecLength) + No() + Line("94") + Menu(kOpenDataFile) +
                              File("data.txt") + Line("6") + Yes() + Menu(kMakeFix) + Yes() +
                              Yes() + Line("107") + No();
  // Given with its length, since the NUL in the middle would otherwise end the string after one
  // byte.
  const std::string withNul("\xC1\x00\xC2", 3);
  const std::string fixed = Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.txt") + Line("3");
  struct Case {
    const char* name;
    std::string data;
    std::string script;
    const char* file;
    std::string expected;
  };
  // AB,C; gives a field of four, AB and two blanks, and a field of two, C and one blank.
  // Untranslated, the same blanks must be 0x40. In the sample case the first page takes 15 of the
  // 16 records, so the last one becomes the sample, its NUL written as 0x40.
  const Case cases[] = {
      {"Make_Fix and EBCTOASC",
       fields,
       makeFix + Menu(kEbcToAsc) + kConvert,
       "datac.dat",
       "AB  C \r\nDEF GH\r\n"},
      {"Make_Fix untranslated",
       fields,
       makeFix + kConvert,
       "datac.dat",
       "\xC1\xC2\x40\x40\xC3\x40\r\n\xC4\xC5\xC6\x40\xC7\xC8\r\n"},
      {"a NUL byte and EBCTOASC",
       withNul,
       fixed + Menu(kEbcToAsc) + kConvert,
       "datac.dat",
       "A B\r\n"},
      {"a NUL byte in the sample record, the one after the first page",
       Repeat(withNul, 16),
       fixed + Menu(kSample) + Yes() + Yes() + Line("1"),
       "data.spl",
       "\xC1\x40\xC2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The installed tables are needed here: the flipping table of Folder would turn the EBCDIC
    // blank 0x40 into 0xC0 and not into a blank.
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.str", structure);
    dir.Write("data.txt", c.data);
    ReplayResult result = RunReplay(dir.path(), c.script);
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(dir.Read(c.file), c.expected) << result.transcript;
  }
  // The page shows the NUL byte as a blank, not as the Windows character of 0x20 in EBCDIC.
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", withNul);
  ReplayResult result = RunReplay(dir.path(), fixed + Show());
  EXPECT_NE(result.transcript.find("|A B\n"), std::string::npos) << result.transcript;
}

// The counted-up texts: carries, the eighth digit, negative numbers.
TEST(ConvertDataFile, RunningNumberTexts) {
  struct Case {
    const char* start;
    std::vector<const char*> numbers;
  };
  // The counter is a text of seven places. After 9999999 comes 10000000, of which the first seven
  // characters are kept: 1000000. Zeros are put in front of the whole text, sign included, so -2
  // is 00000-2 and not -000002. Counting up from there passes through 00000-1 to 0000000.
  const Case cases[] = {
      {"99", {"0000099", "0000100", "0000101"}},
      {"9999998", {"9999998", "9999999", "1000000"}},
      {"-2", {"00000-2", "00000-1", "0000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Folder dir;
    dir.Write("data.txt", Records(1, 3));
    Replay(dir, kOpen + Menu(kAppendRunNo) + Yes() + No() + Line(c.start) + kConvert);
    std::string expected;
    // The table holds one text per record, so each case needs exactly three of them.
    for (int n = 1; n <= 3; ++n) expected += Data(n) + c.numbers[n - 1] + "\r\n";
    EXPECT_EQ(dir.Read("datac.dat"), expected);
  }
}

// Esc is seen at the second record: polls 1 answers the first poll.
TEST(ConvertDataFile, EscapeStopsOrGoesOnWithoutLosingARecord) {
  // There is one poll per record. Polls(1) lets the first pass without a key, so Esc is found when
  // record 2 is about to be written.
  const std::string esc = kOpen + kRunNo + kConvert + Polls(1) + Keys("<Esc>");
  // Going on must give the numbers 1 to 3 without a gap or a repeat. A record dropped or written
  // twice at the question would show in the bytes. A key other than Esc brings up no question, so
  // that script needs no answer.
  RunCases({
      {.name = "Esc, then No",
       .data = Records(1, 3),
       .script = esc + No(),
       .expected = {{"datac.dat", Numbered(1, 3, 1)}},
       .boxes = {"You want STOP converting?", kReady}},
      {.name = "another key is dropped",
       .data = Records(1, 3),
       .script = kOpen + kRunNo + kConvert + Polls(1) + Keys("x"),
       .expected = {{"datac.dat", Numbered(1, 3, 1)}},
       .boxes = {kReady}},
  });
}

// A run that did not convert everything ends with a box that says what the output holds,
// never with the READY box; the options are reset all the same.
TEST(ConvertDataFile, UnfinishedRunsSayWhatTheOutputHolds) {
  // The Yes answers the question whether to stop.
  const std::string stop = Polls(1) + Keys("<Esc>") + Yes();
  struct Case {
    const char* name;
    Files existing;
    std::string script;  // after opening data.txt with 4 records
    Files expected;
    const char* box;
  };
  // The box counts the records of the file it names, not of the whole run. With a split of 2 and
  // Esc after three polls, records 1 to 3 are written, and the box reports 1 record in datac2.dat.
  // When the second file is refused, it names datac1.dat with its 2 records, the last file
  // written.
  const Case cases[] = {
      {"overwrite refused",
       {{"datac.dat", "old"}},
       kRunNo + kConvert + No(),
       {{"datac.dat", "old"}},
       "File not overwritten! Nothing converted!"},
      {"stopped at record 2",
       {},
       kRunNo + kConvert + stop,
       {{"datac.dat", Numbered(1, 1, 1)}},
       "Converting stopped! 1 Records in datac.dat!"},
      {"stopped in the second split file",
       {},
       kRunNo + Split(2) + kConvert + Polls(3) + Keys("<Esc>") + Yes(),
       {{"datac1.dat", Numbered(1, 2, 1)}, {"datac2.dat", Numbered(3, 3, 3)}},
       "Converting stopped! 1 Records in datac2.dat!"},
      {"second split file not overwritten",
       {{"datac2.dat", "old"}},
       Split(2) + kConvert + No(),
       {{"datac1.dat", Records(1, 2)}, {"datac2.dat", "old"}},
       "Converting stopped! 2 Records in datac1.dat!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", Records(1, 4));
    for (const auto& [name, bytes] : c.existing) dir.Write(name, bytes);
    // The command is given once more at the end: its complaint that no file is open shows that the
    // first run cleaned up although it did not finish.
    ReplayResult result = Replay(dir, kOpen + c.script + Menu(kConvertDataFile));
    for (const auto& [name, bytes] : c.expected) EXPECT_EQ(dir.Read(name), bytes) << name;
    EXPECT_NE(result.transcript.find(std::string("box \"CHECK\" \"") + c.box + "\" 0x30"),
              std::string::npos)
        << result.transcript;
    EXPECT_FALSE(HasBox(result.transcript, kReady));
    EXPECT_TRUE(HasBox(result.transcript, "No  File is Open!"))
        << "the options and the file are reset";
  }
}

// Another program cuts the data file to 1200 bytes as the output is created: the records read
// before stay, none is made up for the rest, and the run ends with the box of a short file.
TEST(ConvertDataFile, AFileThatShrinksWhileItIsReadEndsTheRun) {
  constexpr int kPlanned = 5000;  // 100,000 bytes: more than is read at once
  auto record = [](int n, const char* padding) {
    char text[40];
    std::snprintf(text, sizeof text, "R%06d-DATA-LONGER%s", n, padding);
    return std::string(text);
  };
  struct Case {
    const char* name;
    std::string open;
    const char* padding;  // behind the data of each record written
  };
  // Only the variable records are padded, each with two blanks before its number, so their output
  // lines are two bytes longer.
  const Case cases[] = {
      {"fixed records", kOpen, ""},
      {"variable records made fixed", Menu(kVariableRecLength) + Yes() + kOpen, "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    std::string data;
    for (int n = 1; n <= kPlanned; ++n) data += record(n, "") + "\r\n";
    dir.Write("data.txt", data);
    ReplayResult result = RunReplay(dir.path(),
                                    c.open + kRunNo + kConvert,
                                    ShrinkWhenCreated(dir.path() / "data.txt", 1200, "datac.dat"));
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    const std::string output = dir.Read("datac.dat");
    // How many records were read before the cut took effect depends on the buffering, so the count
    // is taken from the output. A line there is the record, seven digits and CR LF: 19 + 9 = 28
    // bytes for fixed records, 21 + 9 = 30 for variable ones.
    const int converted = static_cast<int>(output.size() / (record(1, c.padding).size() + 9));
    // Without this check a run that read everything before the file shrank would go on to the
    // comparison and test nothing.
    ASSERT_LT(converted, kPlanned);
    std::string expected;
    for (int n = 1; n <= converted; ++n) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%07d", n);
      expected += record(n, c.padding) + digits + "\r\n";
    }
    // The division above drops a broken last line, but this comparison covers the whole output, so
    // half a record or an invented one makes it fail.
    EXPECT_EQ(output, expected);
    EXPECT_TRUE(HasBox(result.transcript,
                       "Data file ends early: " + std::to_string(converted) + " of " +
                           std::to_string(kPlanned) + " Records found!"))
        << result.transcript;
    EXPECT_FALSE(HasBox(result.transcript, kReady));
  }
}

// A write that fails ends the program with the run-time error, which says how many whole
// records the output holds: none on a device that is always full, and those that fit on a
// small disk (the output is a link to a file there, while the data file's disk has room).
TEST(ConvertDataFile, AFullDiskSaysWhatTheOutputHolds) {
  struct Case {
    const char* name;
    long long diskBytes;  // 0: the output is /dev/full
  };
  for (const Case& c : {Case{"/dev/full", 0}, Case{"a disk of 8 KiB", 8192}}) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", Records(1, 900));
    // Declared after `dir` and so destroyed before it, because the disk lies inside that folder.
    std::unique_ptr<SmallDisk> disk;
    fs::path target = "/dev/full";
    if (c.diskBytes > 0) {
      disk = std::make_unique<SmallDisk>(dir.path() / "disk", c.diskBytes);
      // The skip leaves the whole test, not just this case. The case with /dev/full comes first
      // and has been checked by then.
      if (!disk->mounted()) GTEST_SKIP() << "no right to mount a small disk here";
      target = dir.path() / "disk" / "out.dat";
    }
    fs::create_symlink(target, dir.path() / "datac.dat");
    // Called directly because Replay expects status 0, while a failed write ends the program with
    // status 2.
    ReplayResult result = RunReplay(dir.path(), kOpen + kRunNo + kConvert);
    EXPECT_EQ(result.status, 2);
    // /dev/full must not be read back: it delivers NUL bytes without end.
    const std::string output = c.diskBytes > 0 ? dir.Read("disk/out.dat") : "";
    // 19 bytes a record: 10 of data, 7 digits, CR LF. All 900 would need 17,100 bytes, so the disk
    // of 8192 holds at most 431 whole ones. The last may be cut short, and the comparison below
    // leaves that piece out.
    const int whole = static_cast<int>(output.size() / 19);
    EXPECT_EQ(output.substr(0, whole * 19), Numbered(1, whole, 1));
    // Guards against an empty result on the small disk, which would satisfy the comparison above
    // without proving anything.
    EXPECT_EQ(whole > 0, c.diskBytes > 0);
    EXPECT_NE(result.diagnostics.find("Run-time error 240: No space left on device: datac.dat\n"
                                      "datac.dat is incomplete: it holds " +
                                      std::to_string(whole) + " whole Records.\n"),
              std::string::npos)
        << result.diagnostics;
  }
}

// On a disk of 64 KiB the check before the run counts the prefix, the line end and the
// running number of every record, and the sample file the line end of every copy.
TEST(ConvertDataFile, TheSpaceCheckCountsWhatTheOptionsAdd) {
  struct Case {
    const char* name;
    std::string data;
    std::string script;  // after opening disk/data.txt
    bool refused;
  };
  const std::string longPrefix(60, 'P');
  // Plain(2500) takes 20,000 bytes, five blocks of 4096, and leaves 45,056 free. With number and
  // line end a record is 17 bytes: 42,500 in all, with 15 % more 48,875, too much. Without the
  // line ends it would be 43,125 and pass, so this case fails if the check forgets them. The long
  // prefix makes 900 records of 72 bytes, 64,800 even before the margin.
  const Case cases[] = {
      {"a long prefix does not fit",
       Records(1, 900),
       Menu(kPrefix) + Yes() + Line(longPrefix) + kConvert,
       true},
      {"a short prefix fits", Records(1, 900), Menu(kPrefix) + Yes() + Line("P") + kConvert, false},
      {"running numbers on records without a line end",
       Plain(2500),
       Line("8") + kRunNo + kConvert,
       true},
      {"sample copies of records of no columns",
       Repeat("\r\n", 20),
       Menu(kSample) + Yes() + Yes() + Line("40000"),
       true},
      // 2 bytes a copy, and 15 % more: 57,500 of the 61,440 bytes free; 64,400; and
      // 61,439.9, as much as is free
      {"sample copies within the estimate",
       Repeat("\r\n", 20),
       Menu(kSample) + Yes() + Yes() + Line("25000"),
       false},
      {"sample copies beyond the estimate",
       Repeat("\r\n", 20),
       Menu(kSample) + Yes() + Yes() + Line("28000"),
       true},
      {"sample copies needing exactly the space free",
       Repeat("\r\n", 20),
       Menu(kSample) + Yes() + Yes() + Line("26713"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    SmallDisk disk(dir.path() / "disk", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
    dir.Write("disk/data.txt", c.data);
    // The data file is opened on the small disk because the output is created beside it; that is
    // the disk whose free space counts.
    ReplayResult result = Replay(dir, Menu(kOpenDataFile) + File("disk/data.txt") + c.script);
    EXPECT_EQ(HasBox(result.transcript, "Not enough Disc-Space!!"), c.refused) << result.transcript;
    EXPECT_EQ(dir.Exists("disk/datac.dat"),
              !c.refused && c.script.find("111") != std::string::npos);
  }
}

// The check lets a run have exactly the space that is free: on a disk of two blocks the data
// file takes one, and 26 records of 130 bytes with running numbers need 3,562 bytes, with
// 15 % more 4,096.3: the 4,096 bytes of the block left. A byte more a record is refused.
TEST(ConvertDataFile, TheSpaceCheckLetsARunHaveAllTheFreeSpace) {
  // 129 characters with CR LF and number are 138 bytes, 26 times that is 3,588, and 15 % more is
  // 4,126, above the 4,096 free. The data file itself stays below one block in both cases, so the
  // free space is the same.
  for (int length : {128, 129}) {
    SCOPED_TRACE(length);
    Folder dir;
    SmallDisk disk(dir.path() / "disk", 2 * 4096);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
    dir.Write("disk/data.txt", Repeat(std::string(length, 'x') + "\r\n", 26));
    ReplayResult result =
        Replay(dir, Menu(kOpenDataFile) + File("disk/data.txt") + kRunNo + kConvert);
    EXPECT_EQ(HasBox(result.transcript, "Not enough Disc-Space!!"), length == 129)
        << result.transcript;
    EXPECT_EQ(dir.Exists("disk/datac.dat"), length == 128);
  }
}

// The record number as the screen shows it while the run goes on: each time the number
// written so far, also when only its last digits changed.
TEST(ConvertDataFile, ShowsTheRecordNumberAsItCountsUp) {
  Folder dir;
  dir.Write("data.txt", Repeat("1234567\r\n", 300));
  // Each poll stands for one record, so the screens are taken after 12, 12 + 13 = 25 and 25 + 100
  // = 125 records. The last Ok closes the box at the end of the run.
  ReplayResult result = Replay(dir,
                               kOpen + Menu(kCustomer) + kConvert + Polls(12) + Show() + Polls(13) +
                                   Show() + Polls(100) + Show() + Polls(1) + Ok());
  // Finds the label's occurrence number `screen`, counted from 0, and returns the text behind it
  // up to the line end. The 17 is the length of the label; the blanks after it are skipped. A
  // missing label gives an empty string, which fails the comparison without reading past the
  // transcript.
  const auto numberShown = [&](size_t screen) {
    size_t at = 0;
    for (size_t i = 0; i <= screen && at != std::string::npos; ++i) {
      at = result.transcript.find("Write Record-No.:", at + 1);
    }
    if (at == std::string::npos) return std::string();
    const size_t from = result.transcript.find_first_not_of(' ', at + 17);
    return result.transcript.substr(from, result.transcript.find('\n', from) - from);
  };
  EXPECT_EQ(numberShown(0), "12");
  EXPECT_EQ(numberShown(1), "25");
  EXPECT_EQ(numberShown(2), "125");
}

// The screen at the field error of record 12, after Esc and No at record 11: the labels and
// the number of the last record written, in full.
TEST(ConvertDataFile, ShowsTheRecordNumberWritten) {
  Folder dir;
  // Eleven records fit the widths 3, 4 and 2. In the twelfth, ABCD is too long for the first field
  // and ends the run.
  dir.Write("data.txt", Repeat("A,B,C\r\n", 11) + "ABCD,EF,X\r\n");
  dir.Write("data.str", StructureText("data.txt", 12, 0, 9, {3, 4, 2}));
  // Ten polls pass without a key, so Esc is seen at record 11 and No lets the run go on. Show
  // comes while the field error waits for its Ok, so the screen is the one standing behind that
  // box.
  ReplayResult result =
      Replay(dir,
             Menu(kOpenStructure) + File("data.str") + Menu(kVariableRecLength) + Yes() + kOpen +
                 Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(",") + No() + kConvert + Polls(10) +
                 Keys("<Esc>") + No() + Show() + Ok());
  // The expected text runs on to the end of the screen, so remains of the Esc question below the
  // number would make it fail.
  EXPECT_NE(
      result.transcript.find("|\n|    Create File: datac.dat\n|\n|    Write Record-No.:   11\n"
                             "end screen\n"),
      std::string::npos)
      << result.transcript;
  EXPECT_EQ(dir.Read("datac.dat"), Repeat("A  B   C \r\n", 11));
}

TEST(ConvertDataFile, ChecksBeforeTheRun) {
  struct Case {
    const char* name;
    std::string script;
    const char* box;
  };
  // In the first case data.txt lies in the folder but is not opened. In the second it is open with
  // no option set. The third uses the bare menu command, since kConvert would already answer Yes.
  const Case cases[] = {
      {"no data file", Menu(kConvertDataFile), "No  File is Open!"},
      {"nothing to do", kOpen + kConvert, "Nothing to do!"},
      {"refused at the question",
       kOpen + kRunNo + Menu(kConvertDataFile) + No(),
       "You want convert a Dat-File ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", Records(1, 2));
    ReplayResult result = Replay(dir, c.script);
    EXPECT_TRUE(HasBox(result.transcript, c.box)) << result.transcript;
    EXPECT_FALSE(HasBox(result.transcript, kReady));
    // A refusal must come before the output is created, so not even an empty file may be left.
    EXPECT_FALSE(dir.Exists("datac.dat"));
  }
}

TEST(ConvertDataFile, AnExistingOutputIsOverwrittenOnlyOnYes) {
  for (const char* answer : {"yes", "no"}) {
    SCOPED_TRACE(answer);
    Folder dir;
    dir.Write("data.txt", Records(1, 2));
    dir.Write("datac.dat", "old");
    // The answer is added as a script line of its own, because the overwrite question comes up
    // only after the run was confirmed.
    ReplayResult result = Replay(dir, kOpen + kRunNo + kConvert + answer + "\n");
    // The std::string makes this a comparison of texts; two char pointers would be compared by
    // address.
    bool yes = answer == std::string("yes");
    EXPECT_TRUE(HasBox(result.transcript, "File already exists! Overwrite?"));
    EXPECT_EQ(HasBox(result.transcript, kReady), yes);
    EXPECT_EQ(HasBox(result.transcript, "File not overwritten! Nothing converted!"), !yes);
    EXPECT_EQ(dir.Read("datac.dat"), yes ? Numbered(1, 2, 1) : "old");
  }
}

// Each split file that exists is asked about as its turn comes: No stops the run there, and
// what was written before stays.
TEST(ConvertDataFile, EachSplitFileThatExistsIsAskedAbout) {
  // Three records split by 2 need datac1.dat with two and datac2.dat with one. Each case puts an
  // old file in the place of one of them, so the question comes either before anything is written
  // or after the first file is complete.
  const struct {
    const char* name;
    const char* existing;
    const char* answer;
    std::string first, second;  // what datac1.dat and datac2.dat hold afterwards; "" for none
    const char* box;
  } cases[] = {
      {"the second, overwritten", "datac2.dat", "yes", Records(1, 2), Records(3, 3), kReady},
      {"the second, kept",
       "datac2.dat",
       "no",
       Records(1, 2),
       "old",
       "Converting stopped! 2 Records in datac1.dat!"},
      {"the first, kept",
       "datac1.dat",
       "no",
       "old",
       "",
       "File not overwritten! Nothing converted!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", Records(1, 3));
    dir.Write(c.existing, "old");
    ReplayResult result = Replay(dir, kOpen + Split(2) + kConvert + c.answer + "\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // The transcript line holds both the question and its answer, which shows that the word in the
    // script went to this box and not to another.
    EXPECT_NE(result.transcript.find("\"File already exists! Overwrite?\" 0x04 -> " +
                                     std::string(c.answer)),
              std::string::npos)
        << result.transcript;
    EXPECT_TRUE(HasBox(result.transcript, c.box)) << result.transcript;
    EXPECT_EQ(dir.Read("datac1.dat"), c.first);
    // A file that does not exist counts as empty, so when the first file is kept the second must
    // be missing or empty. datac1.dat needs no such test, because each case leaves one.
    EXPECT_EQ(dir.Exists("datac2.dat") ? dir.Read("datac2.dat") : "", c.second);
  }
}

// The output name, or a split file's, is the data file itself: refused before anything is
// created, under a name equal to the input's and through a link.
TEST(ConvertDataFile, NeverWritesOverTheOpenDataFile) {
  struct Case {
    const char* name;
    const char* dataName;
    const char* link;  // a hard link to the data file, or empty
    std::string options;
  };
  const Case cases[] = {
      {"output name equals the data file", "Accccccc.dat", "", kRunNo},
      {"first split file equals the data file", "A1c1c1c1.dat", "", Split(2)},
      {"output is a link to the data file", "data.txt", "datac.dat", kRunNo},
      {"a split file is a link to the data file", "data.txt", "datac2.dat", Split(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    const std::string data = Records(1, 3);
    dir.Write(c.dataName, data);
    // A hard link is a second name for the same file, so a comparison of names alone would miss it
    // and the conversion would destroy its own input.
    if (*c.link) fs::create_hard_link(dir.path() / c.dataName, dir.path() / c.link);
    ReplayResult result =
        Replay(dir, Menu(kOpenDataFile) + File(c.dataName) + c.options + kConvert);
    EXPECT_TRUE(HasBox(result.transcript, "Output file is the open data file!"))
        << result.transcript;
    EXPECT_FALSE(HasBox(result.transcript, kReady));
    EXPECT_EQ(dir.Read(c.dataName), data);
    // Matters most when the link is datac2.dat: the first split file would be harmless, but it
    // must not exist either. All the output names have to be checked before the first one is
    // created.
    EXPECT_FALSE(dir.Exists("datac1.dat"));
  }
}

// 1990 data bytes and CR LF: a prefix of 8 fills the 2000-byte buffer, one of 9 is refused.
TEST(ConvertDataFile, RecordsLongerThanTheBufferAreRefused) {
  const std::string record = std::string(1990, 'L') + "\r\n";
  // 8 + 1990 + 2 = 2000 bytes is the longest record allowed; one more character makes 2001.
  for (const std::string prefix : {"12345678", "123456789"}) {
    SCOPED_TRACE(prefix);
    Folder dir;
    dir.Write("data.txt", record + record);
    ReplayResult result = Replay(dir, kOpen + Menu(kPrefix) + Yes() + Line(prefix) + kConvert);
    if (prefix.size() == 8) {
      EXPECT_EQ(dir.Read("datac.dat"), prefix + record + prefix + record);
    } else {
      EXPECT_TRUE(HasBox(result.transcript, "Converted record longer than 2000 bytes!"));
      // The length is checked before the output is created, so the refusal leaves no empty file.
      EXPECT_FALSE(dir.Exists("datac.dat"));
    }
  }
}

// The record amount found at opening and the records the run finds can differ: nothing is made
// up past the end of the file, and bytes left after the last record counted are named.
TEST(ConvertDataFile, RecordAmountsThatMissTheFileAreReported) {
  const std::string lf = Menu(kVariableRecLength) + Yes();
  // The 5 is the number of records the structure claims, more than any of the data files here
  // holds; the 4 is the record length. Only the cases that open the structure are affected by it.
  const std::string structure5 = StructureText("data.txt", 5, 12, 4, {});
  const std::string useStructure = Menu(kOpenStructure) + File("data.str") + lf + kOpen + Yes();
  struct Case {
    const char* name;
    std::string data;
    std::string script;
    std::string expected;  // datac.dat
    const char* box;       // nullptr: neither box
  };
  // Opening and conversion do not split lines alike. In the first case opening counts two lines
  // ending in CR LF or at the end of the file, but the run stops at each LF: DEF is its second
  // record and GHI is left over. In the second, opening counts three CRs, but the run finds a
  // single LF and so one record, with the CRs inside it. The byte 0x1A ends the data for both, so
  // ZZ is ignored and no box complains.
  const Case cases[] = {
      {"a bare LF inside a DOS line is data to the scan",
       "ABC\r\nDEF\nGHI\n",
       lf + kOpen + kRunNo + kConvert,
       "ABC     0000001\r\nDEF     0000002\r\n",
       "Data file goes on after 2 Records: the rest is not converted!"},
      {"lone CRs count lines the records do not have",
       "A\rB\rC\r\n",
       lf + kOpen + kRunNo + kConvert,
       "A\rB\rC  0000001\r\n",
       "Data file ends early: 1 of 3 Records found!"},
      {"a structure promising more records",
       "ABC\r\nDEF\r\n",
       useStructure + kRunNo + kConvert,
       "ABC 0000001\r\nDEF 0000002\r\n",
       "Data file ends early: 2 of 5 Records found!"},
      {"a DOS end-of-file byte ends the data",
       "AB\r\nCD\r\n\x1AZZ\r\n",
       lf + kOpen + kRunNo + kConvert,
       "AB  0000001\r\nCD  0000002\r\n",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    dir.Write("data.str", structure5);
    ReplayResult result = Replay(dir, c.script);
    EXPECT_EQ(dir.Read("datac.dat"), c.expected) << result.transcript;
    EXPECT_EQ(HasBox(result.transcript, kReady), c.box == nullptr);
    // Looks for both boxes in each case, so the wrong one appearing next to the right one is
    // noticed too.
    for (const char* box : {"Data file goes on after", "Data file ends early"}) {
      bool expected = c.box != nullptr && std::string(c.box).starts_with(box);
      EXPECT_EQ(result.transcript.find(box) != std::string::npos, expected) << box;
    }
  }
}

TEST(ConvertDataFile, EndsWithEveryOptionReset) {
  Folder dir;
  dir.Write("data.txt", Records(1, 2));
  // The second command finds no open file, which shows that the first run closed it. The menu mark
  // for the running number must be off as well, or the next file would be numbered unasked.
  ReplayResult result = Replay(dir, kOpen + kRunNo + kConvert + Menu(kConvertDataFile));
  EXPECT_TRUE(HasBox(result.transcript, "No  File is Open!"));
  EXPECT_NE(result.transcript.find(Check(kAppendRunNo, false)), std::string::npos);
}

TEST(InsertText, PositionMessages) {
  struct Case {
    const char* name;
    std::string data;
    std::string open;
    std::string command;
    const char* message;
  };
  // Positions count from 1 and cover the three characters of abc. In a record of 12 bytes the last
  // two are CR LF, so the suffix begins at 11, before them; without a line end it begins behind
  // the eighth byte, at 9.
  const Case cases[] = {
      {"prefix", Records(1, 2), kOpen, Menu(kPrefix), "Position: 1 to 3"},
      {"suffix, CR LF, length 12", Records(1, 2), kOpen, Menu(kSuffix), "Position: 11 to 13"},
      {"suffix, no CR LF, length 8", Plain(2), kOpenPlain, Menu(kSuffix), "Position: 9 to 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    ReplayResult result = Replay(dir, c.open + c.command + Yes() + Line("abc"));
    EXPECT_NE(result.transcript.find(std::string("box \"Check\" \"") + c.message + "\" 0x30"),
              std::string::npos)
        << result.transcript;
  }
  Folder dir;
  ReplayResult result = Replay(dir, Menu(kPrefix) + Yes() + Line("abc"));
  EXPECT_FALSE(HasBox(result.transcript, "Position: 1 to 3")) << "no message without a data file";
}

// The insert is stored in the file's character set, seen as the prefix of the output.
TEST(InsertText, StoredInTheCharacterSetOfTheFile) {
  struct Case {
    const char* name;
    std::string script;
    std::string data;
    std::string expected;
  };
  // The letter ä is two bytes in the script but one in the record: 0x84 in code page 437, 0xE4 in
  // the Windows character set. For EBCDIC the flipping table turns AB into 0xC1 0xC2. No mode is
  // on in that case, so the output shows the stored bytes unchanged.
  const Case cases[] = {
      {"ASCII: OEM code page 437",
       Menu(kAscii) + kOpen + Menu(kPrefix) + Yes() + Line("ä"),
       Records(1, 1),
       "\x84" + Records(1, 1)},
      {"EBCDIC: the ANSI-to-EBCDIC table",
       Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.txt") + Line("4") + Menu(kPrefix) + Yes() +
           Line("AB"),
       "\xC1\xC2\xC3\xC4",
       "\xC1\xC2\xC1\xC2\xC3\xC4\r\n"},
      {"Original: as typed",
       kOpen + Menu(kPrefix) + Yes() + Line("ä"),
       Records(1, 1),
       "\xE4" + Records(1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("data.txt", c.data);
    ReplayResult result = Replay(dir, c.script + kConvert);
    EXPECT_EQ(dir.Read("datac.dat"), c.expected) << result.transcript;
  }
}

TEST(InsertText, NoSwitchesTheInsertOff) {
  Folder dir;
  dir.Write("data.txt", Records(1, 2));
  // The second Prefix command is answered No, which must drop the text typed before. With no other
  // option on, the conversion then has nothing to do; a text still stored would give an output
  // with >> in front.
  ReplayResult result =
      Replay(dir, kOpen + Menu(kPrefix) + Yes() + Line(">>") + Menu(kPrefix) + No() + kConvert);
  EXPECT_TRUE(HasBox(result.transcript, "Nothing to do!"));
}

TEST(SampleFile, WritesTheRecordAsOftenAsAsked) {
  struct Case {
    const char* name;
    std::string data;  // data.txt, opened when not empty
    std::string script;
    std::string file;
    std::string expected;
    std::vector<std::string> boxes;
  };
  const std::string sample = Menu(kSample) + Yes();
  // Without a data file the program needs a record length, here 5. Then Yes takes the record as
  // shown, No lets one be typed, and the last line is the number of copies.
  const std::string blank5 = sample + Line("5");
  // Typed records are padded with blanks to the record length, and a character beyond it is
  // refused with a box: of ABCDEF the first five stay. Backspace takes back one character and does
  // nothing at the start. With a data file open the sample is record 16, the one behind the first
  // page of 15. Its own CR LF is not doubled, and a typed record counts 10 columns, not 12.
  const Case cases[] = {
      {.name = "blank record",
       .data = "",
       .script = blank5 + Yes() + Line("3"),
       .file = "muster.spl",
       .expected = "     \r\n     \r\n     \r\n",
       .boxes = {"Sample_File Ready!"}},
      {.name = "typed record",
       .data = "",
       .script = blank5 + No() + Keys("AB<Enter>") + Line("3"),
       .file = "muster.spl",
       .expected = "AB   \r\nAB   \r\nAB   \r\n"},
      {.name = "too long",
       .data = "",
       .script = blank5 + No() + Keys("ABCDEF") + Keys("<Enter>") + Line("1"),
       .file = "muster.spl",
       .expected = "ABCDE\r\n",
       .boxes = {"Rec-Length exceeded!"}},
      {.name = "Shift is no character; Tab and Esc are",
       .data = "",
       .script = blank5 + No() + Keys("A<16>B<Tab><Esc><Enter>") + Line("1"),
       .file = "muster.spl",
       .expected = "AB\t\x1B \r\n"},
      {.name = "Backspace at the start",
       .data = "",
       .script = blank5 + No() + Keys("<Backspace>A<Enter>") + Line("1"),
       .file = "muster.spl",
       .expected = "A    \r\n"},
      {.name = "Backspace, then X",
       .data = "",
       .script = blank5 + No() + Keys("ABC<Backspace>X<Enter>") + Line("1"),
       .file = "muster.spl",
       .expected = "ABX  \r\n"},
      {.name = "two Backspaces",
       .data = "",
       .script = blank5 + No() + Keys("ABC<Backspace><Backspace><Enter>") + Line("1"),
       .file = "muster.spl",
       .expected = "A    \r\n"},
      {.name = "zero copies",
       .data = "",
       .script = blank5 + Yes() + Line("0"),
       .file = "muster.spl",
       .expected = "",
       .boxes = {"Sample_File Ready!"}},
      {.name = "length 0 and 2001 asked again",
       .data = "",
       .script = sample + Line("0") + Line("2001") + Line("2") + Yes() + Line("1"),
       .file = "muster.spl",
       .expected = "  \r\n",
       .boxes = {"Record_Length must be 1 to 2000!"}},
      {.name = "shown record with its own CR LF",
       .data = Records(1, 20),
       .script = kOpen + sample + Yes() + Line("2"),
       .file = "data.spl",
       .expected = Records(16, 16) + Records(16, 16)},
      {.name = "typed record with a data file open",
       .data = Records(1, 3),
       .script = kOpen + sample + No() + Keys("Q<Enter>") + Line("1"),
       .file = "data.spl",
       .expected = "Q         \r\n"},
      {.name = "shown variable line without its CR",
       .data = Repeat("LINE\r\n", 15) + "ABC\r\nDEFGHIJ\r\n",
       .script = Menu(kVariableRecLength) + Yes() + kOpen + sample + Yes() + Line("2"),
       .file = "data.spl",
       .expected = "ABC\r\nABC\r\n"},
      {.name = "EBCDIC: written back through the ANSI-to-EBCDIC table",
       .data = Repeat("\xC9\xC9\xC9", 15) + "\xC1\xC2\xC3\xC4\xC5\xC6",
       .script = Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.txt") + Line("3") + sample +
                 Yes() + Line("2"),
       .file = "data.spl",
       .expected = "\xC1\xC2\xC3\r\n\xC1\xC2\xC3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    if (!c.data.empty()) dir.Write("data.txt", c.data);
    // Old contents show that the sample file is replaced: with zero copies it must end up empty,
    // not unchanged. Unlike the conversion, this command asks no overwrite question, which the
    // last check confirms.
    dir.Write("muster.spl", "old contents");
    ReplayResult result = Replay(dir, c.script);
    EXPECT_EQ(dir.Read(c.file), c.expected) << result.transcript;
    for (const std::string& box : c.boxes) EXPECT_TRUE(HasBox(result.transcript, box)) << box;
    EXPECT_FALSE(HasBox(result.transcript, "File already exists! Overwrite?"));
  }
}

// After the first page of 15 records the shown record is record 16.
TEST(SampleFile, ShowsTheRulerAndTheRecordThenTheNextPage) {
  Folder dir;
  dir.Write("data.txt", Records(1, 20));
  ReplayResult result =
      Replay(dir, kOpen + Menu(kSample) + Yes() + Show() + Yes() + Line("1") + Ok() + Show());
  // The four rows of the ruler are read downwards, one column for each byte of the record: the
  // tenth column reads 0, 0, 1, 0, position 10.
  EXPECT_NE(result.transcript.find("|0000000000\n|0000000000\n|0000000001\n|1234567890\n|" +
                                   Data(16) + "\nend screen\n"),
            std::string::npos)
      << result.transcript;
  // The display goes on behind the sample record. Sixteen records of 12 bytes have been read, so
  // record 17 begins at position 192.
  EXPECT_NE(result.transcript.find("|RecNum: 17; Position in File: 192\n"), std::string::npos);
}

TEST(SampleFile, NeverWritesOverTheOpenDataFile) {
  Folder dir;
  dir.Write("ab.spl", Records(1, 2));
  // The sample file takes the data file's name with the ending spl, as data.txt gives data.spl, so
  // ab.spl would be written over itself. The refusal comes before the record is shown, and the
  // script therefore ends after the first Yes.
  ReplayResult result = Replay(dir, Menu(kOpenDataFile) + File("ab.spl") + Menu(kSample) + Yes());
  EXPECT_TRUE(HasBox(result.transcript, "Sample file is the open data file!")) << result.transcript;
  EXPECT_EQ(dir.Read("ab.spl"), Records(1, 2));
}

}  // namespace
