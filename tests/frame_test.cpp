// The application frame through the replay: start-up, the console's output and line-input
// rules as the program paths show them, AskDelimiter, ResetOptions, dispatch and E&xit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_model.h"
#include "replay_harness.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { dir.Write("customer.con", ""); }
  ReplayResult Run(const std::string& script) { return RunReplay(dir.path(), script); }
  // Opens `bytes` as the data file "data" and shows the screen after its first page; a file
  // without line feed gets the record length `typedLength`.
  Screen FirstPage(const std::string& bytes, const std::string& typedLength = "") {
    dir.Write("data", bytes);
    std::string script = Menu(kOpenDataFile) + File("data");
    if (!typedLength.empty()) script += Line(typedLength);
    ReplayResult result = Run(script + Show());
    EXPECT_EQ(result.status, 0) << result.diagnostics;
    return LastScreen(result.transcript);
  }
  TempDir dir;
};

// ---------------------------------------------------------------------------------------------
// Start-up, dispatch and E&xit.

TEST(StartUp, WithoutCustomerConWarnsAndStartsAnyway) {
  TempDir dir;
  ReplayResult result = RunReplay(dir.path(), "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript,
            "beep 16\n"
            "box \"ERROR\" \"Working directory isn`t correct! \" 0x10 -> ok\n"
            "exit 0\n");
}

TEST_F(FrameTest, StartUpWithCustomerConIsSilent) {
  ReplayResult result = Run("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript, "exit 0\n");
}

TEST_F(FrameTest, CommandNumbersWithoutMenuItemDoNothing) {
  // 102 and 103 belong to an accelerator table that is never loaded.
  ReplayResult result = Run("menu 102\nmenu 103\nmenu 0\nmenu 700\nmenu 65535\nshow\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript, "screen\ncursor 1 1\nend screen\nexit 0\n");
}

TEST_F(FrameTest, AboutThenExit) {
  ReplayResult result = Run(Menu(kAbout) + Menu(kExit) + Menu(kAbout));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript,
            "beep 1\n"
            "box \"About\" \"Tessaron v1.2e - record file viewer and converter\" 0x30 -> ok\n"
            "exit 0\n");
}

TEST_F(FrameTest, ExitWithADataFileOpenEndsAtOnce) {
  dir.Write("data", "ab\r\ncd\r\n");
  ReplayResult result = Run(Menu(kOpenDataFile) + File("data") + Menu(kExit) + Menu(kAbout));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript,
            "choose -> " + std::filesystem::canonical(dir.path() / "data").string() + "\nexit 0\n");
}

TEST_F(FrameTest, HelpIndexOpensTheHelpFile) {
  EXPECT_EQ(Run(Menu(kHelpIndex)).transcript, "help \"tessar.hlp\" index\nexit 0\n");
}

TEST_F(FrameTest, FiletypAndFixItemsMarkTheChosenItemFirstAndShowNothing) {
  EXPECT_EQ(Run(Menu(kAscii) + Menu(kOriginal) + Menu(kFixRecLength) + Show()).transcript,
            Check(kAscii, true) + Check(kOriginal, false) + Check(kEbcdic, false) +
                Check(kOriginal, true) + Check(kAscii, false) + Check(kEbcdic, false) +
                Check(kFixRecLength, true) + Check(kVariableRecLength, false) +
                "screen\ncursor 1 1\nend screen\nexit 0\n");
}

// ---------------------------------------------------------------------------------------------
// The console's output rules, seen through the record page of a data file: records are
// written to the console byte by byte, below the header row and one empty row.

struct OutputCase {
  const char* rule;
  std::string file;
  std::string typedLength;  // for a file without line feed
  std::vector<std::string> rows;
  std::string cursor;
};

TEST_F(FrameTest, ConsoleOutputRules) {
  const OutputCase cases[] = {
      {"CR starts the next row", "ab\rcd", "5", {"ab", "cd"}, "1 5"},
      {"BS blanks the column before", "abc\bX", "5", {"abX"}, "1 4"},
      {"BS at column 1 stays", "\bab", "3", {"ab"}, "1 4"},
      {"BEL places nothing", "a\ab", "3", {"ab"}, "1 4"},
      {"TAB, Esc and other controls are dropped",
       "a\tb\x1b"
       "c\x01"
       "d",
       "7",
       {"abcd"},
       "1 4"},
      {"LF is dropped, so CR LF ends a row once", "ab\r\ncd\r\n", "", {"ab", "cd"}, "1 5"},
      {"bytes above 127 are Windows-1252", "\xe9\x80\xff\xa0", "4", {"é€ÿ\u00a0"}, "1 4"},
  };
  for (const OutputCase& c : cases) {
    Screen screen = FirstPage(c.file, c.typedLength);
    EXPECT_EQ(screen.RowsFrom(3), c.rows) << c.rule;
    EXPECT_EQ(screen.cursor, c.cursor) << c.rule;
  }
}

TEST_F(FrameTest, ConsoleWrapsAfterColumn2000) {
  // Records ended by ";" run on in one row: 15 records of 199 letters each, the first after
  // the CR LF that makes the file's records end with a line end.
  std::string file = "\r\n";
  for (char letter = 'a'; letter < 'a' + 15; ++letter) file += std::string(199, letter) + ";";
  dir.Write("data", file);
  ReplayResult result = Run(Menu(kVariableRecLength) + No() + Line(";") + Menu(kOpenDataFile) +
                            File("data") + Ok() + Ok() + Show());
  ASSERT_EQ(result.status, 0) << result.diagnostics;
  Screen screen = LastScreen(result.transcript);
  std::string row3, row4;
  for (char letter = 'a'; letter < 'k'; ++letter) row3 += std::string(199, letter);
  row3 += std::string(10, 'k');
  row4 = std::string(189, 'k');
  for (char letter = 'l'; letter < 'p'; ++letter) row4 += std::string(199, letter);
  EXPECT_EQ(screen.RowsFrom(4), (std::vector<std::string>{row3, row4}));
  EXPECT_EQ(screen.cursor, "986 5");
}

TEST_F(FrameTest, ConsoleScrollsBelowRow30) {
  // 15 records of two rows each, after the header and its empty row: 32 rows and the cursor
  // on a 33rd, so the top three rows are gone.
  std::string file;
  std::vector<std::string> rows = {"S01"};
  for (int k = 1; k <= 15; ++k) {
    std::string number = (k < 10 ? "0" : "") + std::to_string(k);
    file += "R" + number + "\rS" + number;
    if (k > 1) rows.insert(rows.end(), {"R" + number, "S" + number});
  }
  Screen screen = FirstPage(file, "7");
  EXPECT_EQ(screen.rows, rows);
  EXPECT_EQ(screen.cursor, "1 30");
}

// No program path puts the cursor outside the buffer, so clamping is checked on the shared
// console model itself.
TEST(ConsoleModel, CursorIsClampedAndTheCornerWrapsAndScrolls) {
  ConsoleClear();
  ConsoleSetCursor(-4, -1);
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 1);
  ConsoleGoto(5000, 99);
  EXPECT_EQ(ConsoleColumn(), kConsoleColumns);
  EXPECT_EQ(ConsoleRow(), kConsoleRows);
  ConsoleWrite("xy");
  EXPECT_EQ(Console().cells[kConsoleRows - 2][kConsoleColumns - 1], 'x');
  EXPECT_EQ(Console().cells[kConsoleRows - 1][0], 'y');
  EXPECT_EQ(ConsoleColumn(), 2);
  EXPECT_EQ(ConsoleRow(), kConsoleRows);
  ConsoleClear();
}

// ---------------------------------------------------------------------------------------------
// Line input, through the "Record-Length: " prompt: a length that is not 1 to 2000 is asked
// again after a box, which shows the echoed line before the console is cleared.

struct LineCase {
  const char* what;
  std::string typed;   // as written in the script
  std::string taken;   // what the program reads
  std::string echoed;  // after the prompt
};

TEST_F(FrameTest, LineInputEditing) {
  const std::string many(130, 'a');
  const LineCase cases[] = {
      {"Backspace removes the last character", "ab\\x08c", "ac", "ac"},
      {"Backspace on an empty line does nothing", "\\x08\\x08ab", "ab", "ab"},
      {"other control keys are ignored", "a\\tb\\x1Bc\\x01", "abc", "abc"},
      {"at most 126 characters are kept", many, many.substr(0, 126), many.substr(0, 126)},
      {"the limit holds while typing",
       many + "\\x08b",
       many.substr(0, 125) + "b",
       many.substr(0, 125) + "b"},
      {"an empty line", "", "", ""},
      {"text is turned into Windows-1252", "é€", "é€", "é€"},
  };
  dir.Write("data", "abcdef");
  for (const LineCase& c : cases) {
    ReplayResult result =
        Run(Menu(kOpenDataFile) + File("data") + Line(c.typed) + Show() + Line("3"));
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.diagnostics;
    EXPECT_NE(result.transcript.find("read \"" + c.taken + "\"\n"), std::string::npos) << c.what;
    Screen screen = LastScreen(result.transcript);
    ASSERT_EQ(screen.rows.size(), 10u) << c.what;
    std::string prompt = "         Record-Length: " + c.echoed;
    EXPECT_EQ(screen.rows[9], prompt.substr(0, prompt.find_last_not_of(' ') + 1)) << c.what;
    EXPECT_EQ(screen.cursor, "1 11") << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// AskDelimiter, through &Variable_RecLength answered No.

TEST_F(FrameTest, AskDelimiterPromptsAtColumn10Row10) {
  ReplayResult result = Run(Menu(kVariableRecLength) + No() + Show() + Line(";"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript,
            "beep 4\nbox \"CHECK\" \"Record-Delimiter CR/LF ($0D/$0A)?\" 0x04 -> "
            "no\nscreen\ncursor 36 10\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|         Rec_Delimiter "
            "(Char/Dec):\nend screen\nread \";\"\nbox \"Rec_Delimiter\" \";\" 0x30 -> ok\n" +
                Check(kFixRecLength, false) + Check(kVariableRecLength, true) + "exit 0\n");
}

TEST_F(FrameTest, AskDelimiterReadsCharacterOrDecimalCode) {
  const struct {
    const char* typed;
    const char* taken;
    const char* shown;  // as the transcript quotes it
  } cases[] = {
      {"59", "59", ";"},
      {"9", "9", "TAB"},
      {"TAB", "TAB", "TAB"},
      {"300", "300", ","},
      {"-1", "-1", "ÿ"},
      {"", "", ""},
      {"abcdef", "abc", "abc"},
      {"\\s+7", " +7", "\\x07"},
      {"0", "0", "\\x00"},
      {"34", "34", "\\\""},
  };
  for (const auto& c : cases) {
    ReplayResult result = Run(Menu(kVariableRecLength) + No() + Line(c.typed));
    EXPECT_EQ(result.status, 0) << c.typed;
    std::string expected = std::string("read \"") + c.taken + "\"\nbox \"Rec_Delimiter\" \"" +
                           c.shown + "\" 0x30 -> ok\n";
    EXPECT_NE(result.transcript.find(expected), std::string::npos) << c.typed << "\n"
                                                                   << result.transcript;
  }
}

TEST_F(FrameTest, AskDelimiterNineSetsATab) {
  // With a TAB delimiter the records are cut at each TAB; the three letters "TAB" would never
  // match a byte. The two `ok` lines take the boxes of the record scan.
  dir.Write("data", "ab\tcdef\t");
  ReplayResult result = Run(Menu(kVariableRecLength) + No() + Line("9") + Menu(kOpenDataFile) +
                            File("data") + Line("2") + Ok() + Ok() + Show());
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_EQ(LastScreen(result.transcript).RowsFrom(3), (std::vector<std::string>{"ab", "cdef"}));
}

// ---------------------------------------------------------------------------------------------
// ResetOptions, through &Close.

TEST_F(FrameTest, ResetOptionsSetsEveryMark) {
  ReplayResult result = Run(Menu(kClose));
  EXPECT_EQ(result.status, 0);
  std::string expected =
      "beep 1\nbox \"CHECK\" \"No File is open!\" 0x30 -> ok\n" + Check(kNoTranslate, true);
  for (Command item :
       {kEbcToAsc, kEbcToAns, kAscToEbc, kAnsToEbc, kAnsToAsc, kAscToAns, kCustomer}) {
    expected += Check(item, false);
  }
  expected += Check(kOriginal, true) + Check(kAscii, false) + Check(kEbcdic, false) +
              Check(kDelRecord, true) + Check(kAppendRunNo, false) + Check(kSplitFile, false) +
              Check(kFixRecLength, true) + Check(kVariableRecLength, false) +
              Check(kMakeFix, false) + Check(kErrorLog, false) + Check(kPrefix, false) +
              Check(kSuffix, false) + "exit 0\n";
  EXPECT_EQ(result.transcript, expected);
}

TEST_F(FrameTest, ResetOptionsRestoresFileTypAndRecordFormat) {
  // After A&SCII and variable records cut at ";", &Close: the file is read as fixed records of
  // its first line and shown without conversion (0x94 is a quote mark in Windows-1252 and
  // "ö" in the DOS set).
  dir.Write("data", "\x94;b\r\n\x94;c\r\n");
  ReplayResult result = Run(Menu(kAscii) + Menu(kVariableRecLength) + No() + Line(";") +
                            Menu(kClose) + Menu(kOpenDataFile) + File("data") + Show());
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_EQ(result.transcript.find("Search"), std::string::npos) << result.transcript;
  EXPECT_EQ(LastScreen(result.transcript).RowsFrom(3), (std::vector<std::string>{"”;b", "”;c"}));
}

}  // namespace
