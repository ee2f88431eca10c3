// The information screens and the printout, read from the console and from the print job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase_builder.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// The widths add up to 20 + 8 + 10 + 2 = 40, the record length that the memo test expects on the
// screen, so a change here changes that screen too.
const std::vector<TestField> kMemoFields = {
    {"NAME", 'C', 20}, {"AMOUNT", 'N', 8}, {"NOTES", 'M', 10}, {"BORN", 'D', 2}};

// The print job of a script, written to a file through TESSARO_PRINTER.
struct PrintRun {
  ReplayResult result;
  // Empty when the run left no printer file, and also when it left an empty one.
  std::string job;
};

// The printer path is absolute, so the job lands in the test folder even after a file dialog has
// changed the program's current directory.
PrintRun Print(const TempDir& dir, const std::string& script) {
  std::string printer = (dir.path() / "printer.out").string();
  PrintRun run{RunReplay(dir.path(), script, {{"TESSARO_PRINTER", printer}}), ""};
  run.job = dir.Exists("printer.out") ? dir.Read("printer.out") : "";
  return run;
}

// Ends every line with CR LF, the last one too. A job whose last line ends otherwise needs that
// line appended after the call.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(InfoScreen, DbaseThreeTableWithMemo) {
  TempDir dir;
  InstallCustomerTable(dir);
  std::vector<std::string> records(3, TestRecord(' ', kMemoFields, {"Anna", "12.50"}));
  // 0x83 marks a dBASE III table that comes with a memo file. With four fields the header takes 32
  // + 4 * 32 + 1 = 161 bytes.
  std::string table = Dbase3Table(kMemoFields, records, 0x83);
  dir.Write("t.dbf", table);
  ReplayResult result =
      RunReplay(dir.path(), Menu(kOpenDbase) + File("t.dbf") + Menu(kInfoStruc) + Show());
  ASSERT_EQ(result.status, 0) << result.diagnostics;
  std::string path = (dir.path() / "t.dbf").string();
  // Taken from the built table and padded on the left to 15 columns below, so a size of three
  // digits gets 12 blanks.
  std::string size = std::to_string(table.size());
  EXPECT_EQ(FirstScreen(result.transcript),
            "screen\ncursor 1 13\n"
            "|File Name: " +
                path +
                "\n"
                "|Number of Records:          3\n"
                "|Size of File: " +
                std::string(15 - size.size(), ' ') + size +
                "\n"
                "|Length of Header:         161\n"
                "|Length of One Record:      40\n"
                "|This file contains Memo fields.\n"
                "|\n"
                "| #  Field Name   Type  Length  Decimal\n"
                "| 1        NAME    C       20\n"
                "| 2      AMOUNT    N        8    0\n"
                "| 3       NOTES    M       10\n"
                "| 4        BORN    D        2\n"
                "end screen\n");
}

TEST(InfoScreen, DbaseTwoTableNamesItsVersion) {
  TempDir dir;
  InstallCustomerTable(dir);
  std::vector<TestField> fields = {{"CODE", 'C', 4}};
  dir.Write("t.dbf", Dbase2Table(fields, {TestRecord(' ', fields, {"A1"})}));
  ReplayResult result =
      RunReplay(dir.path(), Menu(kOpenDbase) + File("t.dbf") + Menu(kInfoStruc) + Show());
  ASSERT_EQ(result.status, 0) << result.diagnostics;
  // A dBASE II header has a fixed size, however few fields it describes: 8 + 32 * 16 + 1 = 521
  // bytes. The record length is the width of CODE alone.
  EXPECT_NE(FirstScreen(result.transcript)
                .find("|Length of Header:         521\n"
                      "|Length of One Record:       4\n"
                      "|dBASE 2.4 file\n"),
            std::string::npos)
      << result.transcript;
}

TEST(InfoScreen, NothingOpenIsRefusedWithoutBeep) {
  TempDir dir;
  InstallCustomerTable(dir);
  ReplayResult result = RunReplay(dir.path(), Menu(kInfoStruc));
  // The whole transcript is compared, so a beep before the box would fail the test. The print
  // command does beep in the same state.
  EXPECT_EQ(result.transcript, "box \"ERROR\" \"No File is Open!\" 0x10 -> ok\nexit 0\n");
}

// 80 characters and CR LF per record: the screen shows the net length, the printout the
// record length with its line end.
TEST(Report, FixedFileWithLineEnds) {
  TempDir dir;
  InstallCustomerTable(dir);
  // 80 + 2 = 82 bytes per record, the length on the printout; three records make the 246 bytes on
  // the screen.
  std::string record = std::string(80, 'x') + "\r\n";
  dir.Write("d.txt", record + record + record);
  PrintRun run = Print(
      dir, Menu(kOpenDataFile) + File("d.txt") + Menu(kInfoStruc) + Show() + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  std::string path = (dir.path() / "d.txt").string();
  EXPECT_NE(run.result.transcript.find("|File Name :         " + path +
                                       "\n"
                                       "|File size in bytes: 246\n"
                                       "|Record Length:      80\n"
                                       "|Record Amount:      3\n"),
            std::string::npos)
      << run.result.transcript;
  // The job opens with a test line of one blank, which is printed even when no file is open.
  EXPECT_EQ(run.job.substr(0, 3), " \r\n");
  EXPECT_NE(run.job.find("Length Record    :  82\r\n"), std::string::npos) << run.job;
}

TEST(Printout, ByteTableBreaksLinesAfterFiveThenSix) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("d.txt", "ABCDEFGHIJKL\r\n");
  PrintRun run = Print(dir, Menu(kOpenDataFile) + File("d.txt") + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  std::string path = (dir.path() / "d.txt").string();
  // The record has 14 bytes but the table lists 13: the final LF is left out, and the CR appears
  // raw as entry 13. Entries 1 to 5 fill the first line and 6 to 11 the second. The last line ends
  // with a form feed before its CR LF, so it is appended outside Lines.
  EXPECT_EQ(run.job,
            " \r\n" +
                Lines({"",
                       "File Name        :  " + path,
                       "Number of Records:  1",
                       "Size of File     :  14",
                       "Length Record    :  14",
                       "",
                       "0001: A   0002: B   0003: C   0004: D   0005: E   ",
                       "0006: F   0007: G   0008: H   0009: I   0010: J   0011: K   "}) +
                "0012: L   0013: \r   \f\r\n");
}

TEST(Printout, RecordLengthOneHasNoByteTable) {
  TempDir dir;
  InstallCustomerTable(dir);
  // The LF comes first, so the first record is one byte long. As the table leaves out the last
  // byte of a record, 1 - 1 = 0 entries remain and the form feed follows the blank line directly.
  dir.Write("d.txt", "\nabc");
  PrintRun run = Print(dir, Menu(kOpenDataFile) + File("d.txt") + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_NE(run.job.find("Length Record    :  1\r\n\r\n\f\r\n"), std::string::npos) << run.job;
}

TEST(Printout, DbaseTableWithSampleRecord) {
  TempDir dir;
  InstallCustomerTable(dir);
  std::vector<TestField> fields = {{"QUANTITY", 'N', 5}, {"CITY", 'C', 20}};
  std::string table = Dbase3Table(fields, {TestRecord(' ', fields, {"   12", "Bern"})});
  dir.Write("t.dbf", table);
  PrintRun run = Print(dir, Menu(kOpenDbase) + File("t.dbf") + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  std::string path = (dir.path() / "t.dbf").string();
  // The header takes 32 + 2 * 32 + 1 = 97 bytes and the record 5 + 20 = 25. In the sample record
  // four blanks precede each value, which keeps its full field width: the 12 has three more blanks
  // of its own in front, and Bern is filled up with 16 behind it.
  EXPECT_EQ(run.job,
            " \r\n" + Lines({"",
                             "File Name        :  " + path,
                             "Number of Records:  1",
                             "Size of File     :  " + std::to_string(table.size()),
                             "Length of Header :  97",
                             "Length Record    :  25",
                             "",
                             std::string(47, '-'),
                             " #  Field Name   Type  Length  Decimal",
                             " 1    QUANTITY    N        5    0",
                             " 2        CITY    C       20",
                             std::string(46, '_'),
                             "",
                             "",
                             "Sample Record:",
                             "",
                             "QUANTITY-----:       12",
                             "CITY:    Bern                ",
                             "",
                             "",
                             "RecNum:1",
                             "\f"}));
}

TEST(Printout, FortyFiveFieldsRepeatTheColumnHeader) {
  TempDir dir;
  InstallCustomerTable(dir);
  std::vector<TestField> fields;
  // 45 fields are enough for two repeats of the column header, before fields 20 and 40, which
  // leaves groups of 19, 20 and 6.
  for (int i = 1; i <= 45; ++i) fields.push_back({"F" + std::to_string(i), 'C', 1});
  dir.Write("t.dbf", Dbase3Table(fields, {TestRecord(' ', fields, {})}));
  PrintRun run = Print(dir, Menu(kOpenDbase) + File("t.dbf") + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  const std::string header = " #  Field Name   Type  Length  Decimal\r\n";
  EXPECT_NE(run.job.find("-\r\n" + header + " 1"), std::string::npos);
  EXPECT_NE(run.job.find("19    C        1\r\n\r\n" + header + "20"), std::string::npos);
  EXPECT_NE(run.job.find("39    C        1\r\n\r\n" + header + "40"), std::string::npos);
  size_t count = 0;
  // The searches above would not notice a header in a wrong place, but the count does. Searching
  // on from at + 1 keeps the loop from finding the same match again.
  for (size_t at = run.job.find(header); at != std::string::npos; at = run.job.find(header, at + 1))
    ++count;
  EXPECT_EQ(count, 3u);
}

TEST(Printout, StructureFileLoadedFirstFollowsTheDataPart) {
  TempDir dir;
  InstallCustomerTable(dir);
  // The numbers agree with d.txt below: 2 records of 12 bytes make 24, and the fields of 4 and 6
  // cover the 10 characters before each line end.
  std::string structure = StructureText("d.txt", 2, 24, 12, {4, 6});
  dir.Write("d.str", structure);
  dir.Write("d.txt", "abcdefghij\r\nABCDEFGHIJ\r\n");
  PrintRun run = Print(dir,
                       Menu(kOpenStructure) + File("d.str") + Menu(kOpenDataFile) + File("d.txt") +
                           Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  size_t dataPart = run.job.find("Length Record    :  12\r\n");
  // The pattern begins with the form feed that closes the data part, so a match shows the
  // structure starting on a new page.
  size_t structurePart = run.job.find("\f\r\n\r\nFile Name        :  d.txt\r\n");
  // Both positions must be valid before they are used: npos + 3 would wrap round to 2, and the
  // substr below would compare the wrong text.
  ASSERT_NE(dataPart, std::string::npos) << run.job;
  ASSERT_NE(structurePart, std::string::npos) << run.job;
  EXPECT_LT(dataPart, structurePart);
  // The 3 skips the form feed and its CR LF. The substr runs to the end of the job, so nothing may
  // follow the structure but the closing form feed line.
  EXPECT_EQ(run.job.substr(structurePart + 3), "\r\n" + structure + "\f\r\n");
}

TEST(Printout, ByteTableStopsAtTheRecordBuffer) {
  TempDir dir;
  InstallCustomerTable(dir);
  // A used structure file claims records longer than the 2000-byte record buffer.
  dir.Write("d.str", StructureText("d.txt", 1, 5, 99999999, {}));
  dir.Write("d.txt", "abcd\n");
  PrintRun run = Print(dir,
                       Menu(kOpenStructure) + File("d.str") + Menu(kVariableRecLength) + Yes() +
                           Menu(kOpenDataFile) + File("d.txt") + Yes() + Menu(kPrintStruc));
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  // The length of 23 is given because the text holds NUL bytes: without it the string would stop
  // at the first one and only "1999: " would be searched for. Count it anew if the text changes.
  EXPECT_NE(run.job.find(std::string("1999: \0   2000: \0   \f\r\n", 23)), std::string::npos);
  EXPECT_EQ(run.job.find("2001: "), std::string::npos);
}

TEST(Printout, UnreachablePrinterIsNotReady) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("d.txt", "abc\r\n");
  // The folders above the device do not exist, so the printer file cannot be created. The program
  // reports this in a box and still ends normally with status 0.
  ReplayResult result =
      RunReplay(dir.path(),
                Menu(kOpenDataFile) + File("d.txt") + Menu(kPrintStruc),
                {{"TESSARO_PRINTER", (dir.path() / "no" / "such" / "device").string()}});
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_NE(result.transcript.find("beep 16\nbox \"ERROR\" \"Printer not ready!\" 0x10 -> ok\n"
                                   "exit 0\n"),
            std::string::npos)
      << result.transcript;
}

TEST(Printout, NothingOpenPrintsOnlyTheTestLine) {
  TempDir dir;
  InstallCustomerTable(dir);
  PrintRun run = Print(dir, Menu(kPrintStruc));
  EXPECT_EQ(run.result.transcript,
            "beep 0\nbox \"ERROR\" \"No File is Open!\" 0x10 -> ok\nexit 0\n");
  // The test line goes out before the check for an open file, so the job is not empty although the
  // command is refused.
  EXPECT_EQ(run.job, " \r\n");
}

// A relative printer file lies in the start-up directory, whatever folder a dialog chose.
TEST(Printout, RelativePrinterFileIsInTheStartUpDirectory) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("sub/d.txt", "AB\r\n");
  // RunReplay is called directly because Print would set an absolute printer path. Choosing
  // sub/d.txt makes sub the current directory, so a name resolved from there would put the job in
  // the wrong folder.
  ReplayResult result = RunReplay(dir.path(),
                                  Menu(kOpenDataFile) + File("sub/d.txt") + Menu(kPrintStruc),
                                  {{"TESSARO_PRINTER", "job.prn"}});
  ASSERT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_TRUE(dir.Exists("job.prn"));
  EXPECT_FALSE(dir.Exists("sub/job.prn"));
}

}  // namespace
