// Structure files (kOpenStructure), the structure search and check (kMakeFix) and the error log
// (kErrorLog).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// The example file: fields 5, 3 and 4 long once the carried-over byte is counted.
constexpr char kExample[] = "a;bb;ccc\r\ndddd;e;ff\r\n";

// Opens `name` as a variable file of CR LF lines.
std::string OpenVariable(const std::string& name) {
  return Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File(name);
}

// Opens `name` as a variable file of records ended by "|", without line feeds: the typed
// record length is 1, so the scan finds it.
std::string OpenBarDelimited(const std::string& name) {
  return Menu(kVariableRecLength) + No() + Line("|") + Menu(kOpenDataFile) + File(name) + Line("1");
}

// Make_Fix with the field delimiter `delimiter`, no text delimiter, up to the question
// "Structure_Search?".
std::string MakeFix(const std::string& delimiter) {
  return Menu(kMakeFix) + Yes() + Yes() + Line(delimiter) + No();
}

std::string FullPath(const TempDir& dir, const std::string& name) {
  return (fs::canonical(dir.path()) / name).string();
}

TEST(StructureSearch, FindsTheLongestFieldsAndWritesTheStructureFile) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", kExample);
  ReplayResult run =
      RunReplay(dir.path(), OpenVariable("data.txt") + MakeFix(";") + Yes() + Ok() + Ok() + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("data.str"), StructureText(FullPath(dir, "data.txt"), 2, 21, 12, {5, 3, 4}));
  EXPECT_TRUE(HasLines(run.transcript, "box \"Field_Delimiter\" \";\" 0x30 -> ok"));
  EXPECT_TRUE(HasLines(run.transcript, "box \"CHECK\" \"Structure_Search?\" 0x04 -> yes"));
  EXPECT_TRUE(HasLines(run.transcript,
                       "beep 48\nbox \"Check\" \"Search_Run Ready!\" 0x30 -> ok\n"
                       "beep 48\nbox \"Check\" \"Structure wrote!\" 0x30 -> ok"));
  EXPECT_TRUE(HasLines(run.transcript, Check(kMakeFix, true)));
  EXPECT_EQ(Count(run.transcript, "Find Field_Amount"), 0);
  EXPECT_FALSE(dir.Exists("Error.log"));
  // The page starts again at the first record.
  EXPECT_TRUE(
      HasLines(run.transcript, "|RecNum: 1; Position in File: 0\n|\n|a;bb;ccc\n|dddd;e;ff"));
}

// A third record of four fields, by the search and by the check, with and without the log.
TEST(StructureSearch, WarnsAboutAndLogsARecordWithMoreFields) {
  struct Case {
    bool search;
    bool log;
    const char* caption;
    int length;  // the record length written
    std::initializer_list<int> fields;
  };
  const Case cases[] = {
      {true, false, "ERROR!", 14, {5, 3, 4, 2}},
      {true, true, "ERROR!", 14, {5, 3, 4, 2}},
      {false, false, "ERROR", 10, {3, 3, 3, 1}},
      {false, true, "ERROR", 10, {3, 3, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.search ? "search" : "check") + (c.log ? " with log" : ""));
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.txt", std::string(kExample) + "g;h;i;j\r\n");
    std::string script = OpenVariable("data.txt");
    if (c.log) script += Menu(kErrorLog) + Yes();
    script += MakeFix(";");
    script += c.search ? Yes() : No() + Line("3") + Line("3") + Line("3") + Line("1") + Line("y");
    ReplayResult run = RunReplay(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_TRUE(HasLines(
        run.transcript,
        std::string("beep 16\nbox \"") + c.caption + "\" \"Find Field_Amount: 4\" 0x10 -> ok"));
    EXPECT_EQ(Count(run.transcript, "Find Field_Amount"), 1);
    std::string path = FullPath(dir, "data.txt");
    EXPECT_EQ(dir.Read("data.str"), StructureText(path, 3, 30, c.length, c.fields));
    if (!c.log) {
      EXPECT_FALSE(dir.Exists("Error.log"));
      continue;
    }
    EXPECT_TRUE(HasLines(run.transcript, "beep 48\nbox \"Check\" \"LogFile Open!\" 0x30 -> ok"));
    EXPECT_TRUE(HasLines(run.transcript, Check(kErrorLog, false)));
    EXPECT_EQ(dir.Read("Error.log"),
              "File Name        :  " + path +
                  "\r\n"
                  "--------------------------------------------------------\r\n"
                  "Find Field_Amount:   4 RecNo: 3\r\n"
                  "g;h;i;j\r\n"
                  "----------------------------------------\r\n"
                  "Number of Records:  3\r\n"
                  "Size of File     :  30\r\n"
                  "Length Record    :  " +
                  std::to_string(c.length) +
                  "\r\n"
                  "max. FieldCount  :  4\r\n"
                  "Wrong Records    :  1\r\n");
  }
}

TEST(StructureSearch, LogCoversOneRunOnly) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", std::string(kExample) + "g;h;i;j\r\n");
  ReplayResult run = RunReplay(dir.path(),
                               OpenVariable("data.txt") + Menu(kErrorLog) + Yes() + MakeFix(";") +
                                   Yes() + MakeFix(";") + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(Count(run.transcript, "\"LogFile Open!\""), 1);
}

// The form comes again after END answered other than y and after a total below the record
// length; the accepted total becomes the record length.
TEST(StructureCheck, FormRepeatsUntilTheTotalReachesTheRecordLength) {
  TempDir dir;
  dir.InstallTables();
  // The first line, CR LF included, is 41 bytes long.
  dir.Write("data.txt",
            "aaaaaaaaaa;bbbbbbbbbbbbbbbbbbb;cccccccc\r\n"
            "aaaaaaaaaa;bbbbbbbbbbbbbbbbbbb;cccccccc\r\n");
  ReplayResult run =
      RunReplay(dir.path(),
                OpenVariable("data.txt") + MakeFix(";") + No() + Ok() + Show() + Line("10") +
                    Line("20") + Line("5") + Line("n") + Line("10") + Line("20") + Line("5") +
                    Line("y") + Line("10") + Line("20") + Line("11") + Line("Y"));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(HasLines(run.transcript,
                       "screen\ncursor 22 3\n|#fields: 3\n|\n|Field No. 1        :\n"
                       "|Field No. 2        :\n|Field No. 3        :\n|END (y/n):\nend screen"));
  EXPECT_EQ(Count(run.transcript, "\"Please key in structure!\""), 3);
  EXPECT_TRUE(HasLines(run.transcript,
                       "beep 16\nbox \"ERROR!\" \"Maximum RecLength must be: 41\" 0x10 -> ok"));
  EXPECT_EQ(Count(run.transcript, "Maximum RecLength"), 1);
  EXPECT_EQ(dir.Read("data.str"),
            StructureText(FullPath(dir, "data.txt"), 2, 82, 41, {10, 20, 11}));
}

// In records without a CR, a field delimiter just before the record delimiter opens no field
// for the search, but counts one for the check.
TEST(StructureSearch, TrailingFieldDelimiterCountsOnlyInTheCheck) {
  for (bool search : {true, false}) {
    SCOPED_TRACE(search ? "search" : "check");
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.txt", "a;b;|");
    ReplayResult run =
        RunReplay(dir.path(),
                  OpenBarDelimited("data.txt") + MakeFix(";") +
                      (search ? Yes() : No() + Line("1") + Line("1") + Line("3") + Line("y")));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string path = FullPath(dir, "data.txt");
    EXPECT_EQ(
        dir.Read("data.str"),
        search ? StructureText(path, 1, 5, 3, {1, 2}) : StructureText(path, 1, 5, 5, {1, 1, 3}));
  }
}

TEST(StructureSearch, OneSpaceIsARealFieldDelimiter) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", "ab cd\r\nefg h\r\n");
  ReplayResult run = RunReplay(dir.path(), OpenVariable("data.txt") + MakeFix("\\s") + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("data.str"), StructureText(FullPath(dir, "data.txt"), 2, 14, 7, {4, 3}));
}

// An empty record counts no fields and is not logged; a last record without its delimiter
// is taken as the bytes that are left.
TEST(StructureSearch, EmptyRecordAndUnendedLastRecord) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", "a;b||c;d;e");
  ReplayResult run = RunReplay(
      dir.path(), OpenBarDelimited("data.txt") + Menu(kErrorLog) + Yes() + MakeFix(";") + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  std::string path = FullPath(dir, "data.txt");
  EXPECT_EQ(dir.Read("data.str"), StructureText(path, 3, 10, 5, {2, 2, 1}));
  EXPECT_TRUE(HasLines(run.transcript, "box \"ERROR!\" \"Find Field_Amount: 3\" 0x10 -> ok"));
  std::string log = dir.Read("Error.log");
  EXPECT_NE(log.find("Find Field_Amount:   3 RecNo: 3\r\nc;d;\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Wrong Records    :  1\r\n"), std::string::npos) << log;
}

// The table holds 128 lengths; the fields beyond still count and are written without one.
TEST(StructureSearch, FieldsBeyondTheTableCountWithoutALength) {
  TempDir dir;
  dir.InstallTables();
  std::string record = "x";
  for (int i = 2; i <= 130; ++i) record += ";x";
  dir.Write("data.txt", record + "\r\n");
  ReplayResult run = RunReplay(dir.path(), OpenVariable("data.txt") + MakeFix(";") + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  std::string structure = dir.Read("data.str");
  EXPECT_NE(structure.find("Length Record    :  255\r\n"), std::string::npos) << structure;
  EXPECT_NE(structure.find("Field #128:    2\r\nField #129:    0\r\nField #130:    0\r\n"),
            std::string::npos)
      << structure;
}

TEST(StructureSearch, RefusesToWriteOverTheDataFile) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.str", kExample);
  ReplayResult run = RunReplay(dir.path(), OpenVariable("data.str") + MakeFix(";"));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(HasLines(run.transcript,
                       "beep 16\nbox \"Error\" \"data.str is the open data file!\" 0x10 -> ok"));
  EXPECT_EQ(dir.Read("data.str"), kExample);
}

TEST(MakeFixCommand, RefusesAFixedFile) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", kExample);
  ReplayResult run = RunReplay(
      dir.path(), Menu(kOpenDataFile) + File("data.txt") + Menu(kMakeFix) + Yes() + Menu(kForward));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(HasLines(run.transcript, "beep 16\n" + Check(kNoTranslate, true)));
  EXPECT_TRUE(HasLines(run.transcript,
                       "box \"Error\" \"You should open a variable file first!\" 0x10 -> ok"));
  // The options were reset, which closed the data file.
  EXPECT_TRUE(HasLines(run.transcript, "box \"ERROR\" \"No File is Open!\" 0x10 -> ok"));
}

// Make_Fix without delimiters and Error_Log both show the first page again, wherever the
// display stood.
// A field or text delimiter is one byte: a longer one is refused and asked again, so that no
// field is cut at its first byte. An empty field delimiter is none, as the answer No.
TEST(MakeFixCommand, DelimitersOfSeveralCharactersAreAskedAgain) {
  struct Case {
    const char* name;
    std::string delimiters;  // from the question "Are there any Field-Delimiter?" on
    std::string expected;    // datac.dat: the fields at the lengths the search found
    int refusals;
  };
  const Case cases[] = {
      {"aby, then a comma", Yes() + Line("aby") + Line(",") + No() + Yes(), "xabyz \r\n", 1},
      {"a text delimiter of two",
       Yes() + Line(",") + Yes() + Line("ab") + Line("") + Yes(),
       "xabyz \r\n",
       1},
      {"an empty field delimiter", Yes() + EmptyLine() + No(), "xaby,z  \r\n", 0},
      {"no field delimiter", No() + No(), "xaby,z  \r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.txt", "xaby,z\r\n");
    ReplayResult run = RunReplay(dir.path(),
                                 OpenVariable("data.txt") + Ok() + Ok() + Menu(kMakeFix) + Yes() +
                                     c.delimiters + Menu(kConvertDataFile) + Yes());
    ASSERT_EQ(run.status, 0) << run.diagnostics << run.transcript;
    EXPECT_EQ(Count(run.transcript, "_Delimiter must be one character!\" 0x10"), c.refusals)
        << run.transcript;
    EXPECT_EQ(dir.Read("datac.dat"), c.expected);
  }
}

TEST(MakeFixCommand, RestartsThePageAtTheFirstRecord) {
  std::string records;
  for (int i = 1; i <= 20; ++i) records += "rec" + std::to_string(100 + i) + ";x\r\n";
  struct Case {
    const char* name;
    std::string commands;
  };
  const Case cases[] = {
      {"make fix without delimiters", Menu(kMakeFix) + Yes() + No() + No()},
      {"make fix answered no", Menu(kMakeFix) + No()},
      {"error log", Menu(kErrorLog) + Yes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.txt", records);
    ReplayResult run =
        RunReplay(dir.path(), OpenVariable("data.txt") + Menu(kForward) + c.commands + Show());
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    size_t screen = run.transcript.rfind("screen\ncursor");
    ASSERT_NE(screen, std::string::npos);
    EXPECT_NE(run.transcript.find("|RecNum: 1; Position in File: 0\n|\n|rec101;x\n", screen),
              std::string::npos)
        << run.transcript.substr(screen);
    EXPECT_FALSE(dir.Exists("data.str"));
  }
}

// Loading shows the file on the console from the top.
TEST(StructureFile, LoadShowsTheFile) {
  TempDir dir;
  dir.InstallTables();
  std::string structure = StructureText("C:\\DATA\\DATA.TXT", 2, 21, 12, {5, 3, 4});
  dir.Write("data.str", structure);
  ReplayResult run = RunReplay(dir.path(), Menu(kOpenStructure) + File("data.str") + Ok() + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(HasLines(run.transcript, "beep 48\nbox \"Check\" \"Load Structure!\" 0x30 -> ok"));
  EXPECT_TRUE(HasLines(run.transcript,
                       "screen\ncursor 1 8\n|File Name        :  C:\\DATA\\DATA.TXT\n"
                       "|Number of Records:  2\n|Size of File     :  21\n|Length Record    :  12\n"
                       "|Field #  1:    5\n|Field #  2:    3\n|Field #  3:    4\nend screen"));
}

// The record length and amount of a loaded structure, as the next variable open offers them.
TEST(StructureFile, LoadedFiguresFollowTheReadingRules) {
  struct Case {
    const char* name;
    std::string structure;
    const char* figures;
  };
  const Case cases[] = {
      {"written by the search",
       StructureText("x", 2, 21, 12, {5, 3, 4}),
       "| max. RecLength:12\n| Rec_Amount    :2\n"},
      {"trailing blank on line 2",
       "File Name        :  x\r\nNumber of Records:  2 \r\nSize of File     :  21\r\n"
       "Length Record    :  12\r\n",
       "| max. RecLength:12\n| Rec_Amount    :0\n"},
      {"three lines",
       "File Name        :  x\r\nNumber of Records:  7\r\nSize of File     :  21\r\n",
       "| max. RecLength:0\n| Rec_Amount    :7\n"},
      {"not a number",
       "File Name        :  x\r\nNumber of Records:  7x\r\nSize\r\nLength\r\n",
       "| max. RecLength:0\n| Rec_Amount    :0\n"},
      // Page positions are amount times length: larger values would overflow them.
      {"the largest amount and length",
       "File Name        :  x\r\nNumber of Records:  4294967295\r\nSize\r\n"
       "Length Record    :  2147483647\r\n",
       "| max. RecLength:2147483647\n| Rec_Amount    :4294967295\n"},
      {"amount and length beyond their range",
       "File Name        :  x\r\nNumber of Records:  9000000000000000000\r\nSize\r\n"
       "Length Record    :  4294967306\r\n",
       "| max. RecLength:0\n| Rec_Amount    :0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.str", c.structure);
    dir.Write("data.txt", kExample);
    ReplayResult run = RunReplay(dir.path(),
                                 Menu(kOpenStructure) + File("data.str") +
                                     Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) +
                                     File("data.txt") + Yes() + Show() + Ok() + Menu(kForward));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_TRUE(
        HasLines(run.transcript, "box \"Check\" \"Structure is Open! Use it?\" 0x04 -> yes"));
    EXPECT_NE(run.transcript.find(std::string("|\n") + c.figures + "end screen"), std::string::npos)
        << run.transcript;
  }
}

TEST(StructureFile, OpenClosesTheDataFileEvenWhenCancelled) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt", kExample);
  ReplayResult run = RunReplay(
      dir.path(),
      Menu(kOpenDataFile) + File("data.txt") + Menu(kOpenStructure) + Cancel() + Menu(kForward));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(HasLines(run.transcript, "choose -> cancel"));
  EXPECT_TRUE(HasLines(run.transcript, "box \"ERROR\" \"No File is Open!\" 0x10 -> ok"));
}

// A loaded structure drives the Make_Fix layout of the conversion: field lengths come from
// the last four characters of each field line.
TEST(StructureFile, LoadedFieldLengthsDriveTheConversion) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.str", StructureText("x", 1, 8, 1520, {12, 1500, 10007}));
  dir.Write("data.txt", "a;b;c;d\r\n");
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kOpenStructure) + File("data.str") + Menu(kVariableRecLength) +
                                   Yes() + Menu(kOpenDataFile) + File("data.txt") + Yes() +
                                   MakeFix(";") + Menu(kConvertDataFile) + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(Count(run.transcript, "Structure_Search?"), 0);
  EXPECT_EQ(dir.Read("datac.dat"),
            "a" + std::string(11, ' ') + "b" + std::string(1499, ' ') + "c" + std::string(6, ' ') +
                "d\r\n");
}

// The conversion borrows the shared text file while a structure is loaded; loading the next
// structure then must not close it a second time.
TEST(StructureFile, LoadsAgainAfterTheConversionBorrowedItsFile) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("first.str", StructureText("x", 2, 21, 12, {5, 3, 4}));
  dir.Write("second.str", StructureText("y", 9, 99, 20, {20}));
  dir.Write("data.txt", kExample);
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kOpenStructure) + File("first.str") + Menu(kVariableRecLength) +
                                   Yes() + Menu(kOpenDataFile) + File("data.txt") + Yes() +
                                   MakeFix(";") + Menu(kConvertDataFile) + Yes() +
                                   Menu(kOpenStructure) + File("second.str") + Ok() + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("datac.dat"), "a    bb ccc \r\ndddd e  ff  \r\n");
  EXPECT_TRUE(HasLines(run.transcript,
                       "|File Name        :  y\n|Number of Records:  9\n|Size of File     :  99\n"
                       "|Length Record    :  20\n|Field #  1:    20\nend screen"));
}

// Every option reset unloads the structure with the field lengths it clears, so that the next
// file is scanned instead of being offered a structure that no longer has its fields.
TEST(StructureFile, ResettingTheOptionsUnloadsTheStructure) {
  const std::string load = Menu(kOpenStructure) + File("data.str");
  struct Case {
    const char* name;
    std::string reset;  // after loading data.str
    bool converted;     // the reset was a conversion's, which used the structure
  };
  const Case cases[] = {
      {"a conversion that used it",
       Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.txt") + Yes() +
           MakeFix(";") + Menu(kConvertDataFile) + Yes(),
       true},
      {"Make_Fix refused for a fixed format", Menu(kMakeFix) + Yes(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("data.str", StructureText("x", 2, 21, 12, {5, 3, 4}));
    dir.Write("data.txt", kExample);
    ReplayResult run =
        RunReplay(dir.path(),
                  load + c.reset + OpenVariable("data.txt") + Ok() + Ok() + MakeFix(";") + Yes() +
                      Ok() + Menu(kConvertDataFile) + Yes() + (c.converted ? Yes() : ""));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(Count(run.transcript, "Structure is Open! Use it?"), c.converted ? 1 : 0);
    EXPECT_EQ(Count(run.transcript, "Search_Run Ready!"), 2) << run.transcript;
    EXPECT_EQ(dir.Read("datac.dat"), "a    bb ccc \r\ndddd e  ff  \r\n");
  }
}

// The search and the conversion compare the file's own bytes with the delimiter, also for
// an OEM file whose delimiter has another form in the Windows set.
TEST(StructureSearch, AsciiFileKeepsItsDelimiterBytesForTheConversion) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("data.txt",
            "ab\xB3"
            "c\r\nd\xB3"
            "ef\r\n");
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kAscii) + OpenVariable("data.txt") + MakeFix("179") + Yes() +
                                   Menu(kConvertDataFile) + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("data.str"), StructureText(FullPath(dir, "data.txt"), 2, 12, 5, {2, 3}));
  EXPECT_EQ(dir.Read("datac.dat"), "abc  \r\nd ef \r\n");
}

}  // namespace
