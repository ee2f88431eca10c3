// The dBASE reader and the table display: damaged headers, both layouts, the record page.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "con_table.h"
#include "dbase/reader.h"
#include "dbase_builder.h"
#include "replay_harness.h"
#include "session/app_state.h"
#include "session/open_files.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// Scripts are strings of replay steps joined with +, used up in the order written. kOpen ends
// right after the table is chosen, so a test built on it alone checks what opening does by itself.
// These constants are built from top to bottom, so one that uses another must stay below it.
const std::string kOpen = Menu(kOpenDbase) + File("t.dbf");
const std::string kOpenAndShow = kOpen + Show();

// A console row: `left` from column 1, then the value from column 20.
std::string Row(const std::string& left, const std::string& value) {
  // The bar takes index 0, so padding to 20 bytes puts the value at column 20: Row(" A", "xy")
  // gives "| A", 17 blanks, then "xy". A left part longer than 19 bytes would be cut by the same
  // resize.
  std::string row = "|" + left;
  row.resize(20, ' ');
  return row + value + "\n";
}

// The tail of a transcript after a fatal error: beep, message box, exit code 1. It is compared
// with EndsWith, so a step still carried out after the exit would fail the test.
std::string FatalEnd(const std::string& message) {
  return "beep 1\nbox \"ERROR / START AGAIN!\" \"" + message + "\" 0x10 -> ok\nexit 1\n";
}

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap round to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The folder lives only as long as this call, so just the transcript and status can be checked
// afterwards. Tests that read converted or printed files build their own TempDir instead.
ReplayResult OpenTable(const std::string& bytes, const std::string& script = kOpenAndShow) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("t.dbf", bytes);
  return RunReplay(dir.path(), script);
}

// One field of 5 bytes makes a record of 6, since the deletion flag comes first. The damaged
// record lengths below are measured against that 6.
const std::vector<TestField> kNameField = {{"NAME", 'C', 5}};

// Builds a sound table of one record and overwrites a single header value. Offset 0 is the version
// byte and offset 10 the 16-bit record length, which needs sixteenBits; otherwise one byte is
// written and higher bits are dropped. Damaged(0, 3) just writes the dBASE III version byte, which
// makes it the base for the cases that cut the file short.
std::string Damaged(size_t at, unsigned value, bool sixteenBits = false) {
  std::string bytes = Dbase3Table(kNameField, {TestRecord(' ', kNameField, {"Anna"})});
  if (sixteenBits) {
    PutLe16(bytes, at, value);
  } else {
    bytes[at] = static_cast<char>(value);
  }
  return bytes;
}

TEST(DbaseReader, DamagedHeadersEndTheProgramWithTheirMessage) {
  const std::string notDbase = "Not a dBASE data file!?";
  const std::string badType = "Invalid field type encountered";
  // A dBASE II header has 8 bytes and then room for 32 descriptors of 16 bytes: 8 + 32 * 16 = 520.
  // With all 32 in use the terminator can only stand at offset 520, the last byte of the 521-byte
  // header, and the blank written there leaves the list without an end.
  std::vector<TestField> thirtyTwo(32, TestField{"F", 'C', 1});
  std::string noTerminator = Dbase2Table(thirtyTwo, {});
  noTerminator[520] = ' ';
  // Fields of length 0 add nothing to the record width, so the number of descriptors is what
  // stands out in this table, not a record that is too long.
  std::vector<TestField> tooMany(129, TestField{"F", 'C', 0});
  // The record count is the 32-bit value at offset 4. With all bits set it is -1 when read as
  // signed, and the table must be refused rather than taken as empty or huge.
  std::string negativeCount = Damaged(0, 3);
  PutLe32(negativeCount, 4, 0xFFFFFFFF);
  // The cuts hit different checks: 20 bytes end inside the fixed 32-byte header, while 50 bytes
  // hold that header but not the 32 + 32 + 1 = 65 bytes that one descriptor and the terminator
  // bring it to. Record length 5 is one short of the flag plus the 5-byte field.
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"version byte 0x30", Damaged(0, 0x30), notDbase},
      {"version byte 0xF5", Damaged(0, 0xF5), notDbase},
      {"empty file", "", notDbase},
      {"shorter than the 32-byte header", Damaged(0, 3).substr(0, 20), notDbase},
      {"shorter than headerLength", Damaged(0, 3).substr(0, 50), notDbase},
      {"dBASE II shorter than 521 bytes", Dbase2Table(kNameField, {}).substr(0, 520), notDbase},
      {"field type F", Dbase3Table({{"PRICE", 'F', 5}}, {}), badType},
      {"dBASE II field type F", Dbase2Table({{"PRICE", 'F', 5}}, {}), badType},
      {"record count 0xFFFFFFFF", negativeCount, notDbase},
      {"record length 0", Damaged(10, 0, true), notDbase},
      {"field reaching past the record", Damaged(10, 5, true), notDbase},
      {"dBASE II without terminator", noTerminator, notDbase},
      {"dBASE II with 129 descriptors", Dbase2Table(tooMany, {}), notDbase},
  };
  for (const Case& c : cases) {
    // No Show step follows, so the header must be judged while the table is being opened.
    ReplayResult result = OpenTable(c.bytes, kOpen);
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_TRUE(EndsWith(result.transcript, FatalEnd(c.message))) << c.what << "\n"
                                                                  << result.transcript;
  }
}

TEST(DbaseReader, RecordErrorsAreFatalAtTheDisplay) {
  // The table ends with its last record, with no end mark behind it. Cutting 2 bytes therefore
  // leaves 4 of the 6 bytes of record 1 under an intact header, so the header checks pass and the
  // read of the record fails.
  std::string oneRecord = Dbase3Table(kNameField, {TestRecord(' ', kNameField, {"Anna"})});
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"file ends inside record 1",
       oneRecord.substr(0, oneRecord.size() - 2),
       "Tried to read beyon EOF"},
      {"record length 3000 beyond the file", Damaged(10, 3000, true), "Tried to read beyon EOF"},
  };
  for (const Case& c : cases) {
    // The script stops at opening here too: record 1 is already read then, and the error comes
    // without a Show step.
    ReplayResult result = OpenTable(c.bytes, kOpen);
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_TRUE(EndsWith(result.transcript, FatalEnd(c.message))) << c.what << "\n"
                                                                  << result.transcript;
  }
}

TEST(DbaseDisplay, RowsShowFlagNamesMemoWordAndValuesFromColumn20) {
  // Each field covers one display rule: plain text, a number with its leading zeros, a memo
  // reference, a name that fills all 11 bytes of its area and is shown with 10, and a value with a
  // NUL inside.
  std::vector<TestField> fields = {{"CITY", 'C', 20},
                                   {"AMOUNT", 'N', 3},
                                   {"NOTES", 'M', 10},
                                   {"LONGNAMEXYZ", 'C', 4},  // no NUL in its name area
                                   {"CODE", 'C', 5}};
  // The flag '*' is expected in front of every field name on the page, where a live record has a
  // blank. "AB\0CD" needs its length given, or the string would end at the NUL before reaching the
  // file; the display does stop there and shows "AB".
  std::string deleted =
      TestRecord('*', fields, {"Paris", "042", "        17", "abcd", std::string("AB\0CD", 5)});
  std::string live = TestRecord(' ', fields, {"Rome", "007", "", "efgh", "XY"});
  ReplayResult result = OpenTable(Dbase3Table(fields, {deleted, live}, 0x83));

  // A page is a blank row, one row for each field, another blank row and the record number. The
  // cursor row counts them: 5 fields + 3 = 8, and likewise 5 for two fields and 3 for none.
  EXPECT_EQ(FirstScreen(result.transcript),
            "screen\ncursor 9 8\n|\n" + Row("*CITY", "Paris") + Row("*AMOUNT", "042") +
                Row("*NOTES", "Memo              17") + Row("*LONGNAMEXY", "abcd") +
                Row("*CODE", "AB") + "|\n|RecNum:1\nend screen\n");
  // Opening ends with beep 0 and draws nothing; the page that follows directly comes from the Show
  // step.
  EXPECT_NE(result.transcript.find("beep 0\nscreen\n"), std::string::npos) << result.transcript;
  EXPECT_EQ(result.status, 0);
}

// A table of no records opens, pages and converts: only the reading of a record is left out.
TEST(DbaseDisplay, TableWithoutRecordsShowsItsFieldsWithoutValues) {
  std::vector<TestField> fields = {{"CITY", 'C', 20}, {"AMOUNT", 'N', 3}};
  // The names keep the blank of a live record in front, but the rows end after them, and the
  // record number is 0 because there is no record 1 to stand on.
  const std::string emptyPage =
      "screen\ncursor 9 5\n|\n| CITY\n| AMOUNT\n|\n|RecNum:0\nend screen\n";
  // Show runs before the extra command, so emptyPage does not test the command itself. That is
  // left to the conversion after it, which must still finish with an empty output file and status
  // 0 wherever the command left the position.
  for (const std::string& command :
       {std::string(), Menu(kForward), Menu(kBackward), Menu(kGoto) + Line("5")}) {
    SCOPED_TRACE(command);
    TempDir dir;
    InstallCustomerTable(dir);
    dir.Write("t.dbf", Dbase3Table(fields, {}));
    ReplayResult result =
        RunReplay(dir.path(), kOpenAndShow + command + Menu(kConvertDbase) + Yes());
    EXPECT_NE(result.transcript.find(emptyPage), std::string::npos) << result.transcript;
    EXPECT_NE(result.transcript.find("DATFILE READY!"), std::string::npos) << result.transcript;
    EXPECT_EQ(dir.Read("t.dat"), "");
    EXPECT_EQ(result.status, 0);
  }
}

TEST(DbaseDisplay, TableWithoutFieldsShowsOnlyTheRecordNumber) {
  // The record is the deletion flag alone, so its length is 1. It still counts as record 1, unlike
  // in a table without records.
  ReplayResult result = OpenTable(Dbase3Table({}, {" "}));
  EXPECT_EQ(FirstScreen(result.transcript), "screen\ncursor 9 3\n|\n|\n|RecNum:1\nend screen\n");
  EXPECT_EQ(result.status, 0);
}

// A table without fields whose records hold `data` bytes after the deletion flag.
std::string FieldlessTable(const std::vector<std::string>& data) {
  // The vector must not be empty and its strings must be equally long, because the length of the
  // first record is written for the whole table.
  std::vector<std::string> records;
  for (const std::string& bytes : data) records.push_back(" " + bytes);
  std::string table = Dbase3Table({}, records);
  // With no fields to add up, the header would not count the data bytes. For "abc" the record is
  // the flag plus 3 bytes, so 4 is written at offset 10.
  PutLe16(table, 10, static_cast<unsigned>(records[0].size()));
  return table;
}

// Each record is the flag and one digit. Opening stands on record 1, so the two forward steps in
// kOpenThree end on record 3, a position and a count that are both too high for the two-record
// tables tested after it.
const std::vector<TestField> kThreeFields = {{"N", 'N', 1}};
const std::string kThreeRecords = Dbase3Table(kThreeFields, {" 1", " 2", " 3"});
const std::string kOpenThree =
    Menu(kOpenDbase) + File("three.dbf") + Menu(kForward) + Menu(kForward);

// Each table is opened fresh and again after a table of three records was shown at record 3:
// every command counts the records of the table open now.
TEST(DbaseDisplay, CommandsWorkFromTheOpenTablesOwnCount) {
  // The output is each record without its flag, followed by CR LF. Records of length 1 have no
  // data left, so two of them give two bare line ends.
  struct Case {
    const char* what;
    std::string table;
    std::string output;
  } cases[] = {
      {"no fields, record length 1", FieldlessTable({"", ""}), "\r\n\r\n"},
      {"no fields, record length 4", FieldlessTable({"abc", "def"}), "abc\r\ndef\r\n"},
  };
  for (const Case& c : cases) {
    for (const std::string& before : {std::string(), kOpenThree}) {
      SCOPED_TRACE(std::string(c.what) + (before.empty() ? "" : ", after three records"));
      TempDir dir;
      InstallCustomerTable(dir);
      dir.Write("three.dbf", kThreeRecords);
      dir.Write("t.dbf", c.table);
      // The conversion starts while record 2 is current, yet both records must be in the output:
      // it works through the table from record 1 and not from the current position.
      ReplayResult result = RunReplay(dir.path(),
                                      before + kOpenAndShow + Menu(kForward) + Show() +
                                          Menu(kForward) + Menu(kConvertDbase) + Yes());
      // The second forward step is the telling one. At record 2 of 2 it must be refused; with a
      // count of 3 left from the other table it would move on to a record that does not exist.
      EXPECT_NE(result.transcript.find("screen\ncursor 9 3\n|\n|\n|RecNum:1\nend screen\n"
                                       "screen\ncursor 9 3\n|\n|\n|RecNum:2\nend screen\n"
                                       "beep 0\nbox \"ERROR\" \"This is the last Record!\""),
                std::string::npos)
          << result.transcript;
      EXPECT_EQ(dir.Read("t.dat"), c.output);
      EXPECT_EQ(result.status, 0);
    }
  }
}

TEST(DbaseDisplay, EmptyTableAfterAnotherKeepsToItsNoRecords) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("three.dbf", kThreeRecords);
  dir.Write("t.dbf", Dbase3Table(kThreeFields, {}));
  std::string printer = (dir.path() / "printer.out").string();
  // 3 is a valid number in the first table, so a count left over from it would let the goto
  // succeed. TESSARO_PRINTER sends the print job to a file that can be read back.
  ReplayResult result =
      RunReplay(dir.path(),
                kOpenThree + kOpen + Menu(kForward) + Menu(kBackward) + Menu(kGoto) + Line("3") +
                    Ok() + Ok() + Show() + Menu(kPrintStruc),
                {{"TESSARO_PRINTER", printer}});
  // Forward meets the upper limit and backward the lower one. Going to 3 meets both in turn: it
  // lies above the count of 0, and the 0 it is brought back to lies below record 1.
  const std::string last = "beep 0\nbox \"ERROR\" \"This is the last Record!\" 0x10 -> ok\n";
  const std::string first = "beep 1\nbox \"ERROR\" \"This is Record 1 !\" 0x10 -> ok\n";
  // The search text starts with the path of t.dbf, which ties the boxes to the second table and
  // not to the steps made in the first.
  EXPECT_NE(result.transcript.find("choose -> " + (dir.path() / "t.dbf").string() + "\nbeep 0\n" +
                                   last + first + "read \"3\"\n" + last + first +
                                   "screen\ncursor 9 4\n|\n| N\n|\n|RecNum:0\nend screen\n"),
            std::string::npos)
      << result.transcript;
  std::string job = dir.Read("printer.out");
  EXPECT_NE(job.find("\r\nRecNum:0\r\n\f"), std::string::npos) << job;
  EXPECT_EQ(result.status, 0);
}

// 32 fields in records of 3737 bytes: shown, listed, printed and converted whole.
TEST(DbaseDisplay, RecordsLongerThanTheRecordBuffersShowEveryField) {
  std::vector<TestField> fields;
  // 31 fields of 116 bytes and one of 140 make 3736 bytes of data, 3737 with the flag.
  for (int i = 1; i <= 32; ++i)
    fields.push_back({"F" + std::to_string(i), 'C', i < 32 ? 116 : 140});
  // The END mark sits in the last 3 of the 140 bytes, so a value cut anywhere would lose it.
  const std::string lastValue = std::string(137, 'z') + "END";
  std::vector<std::string> records;
  std::string output;
  // The records are filled with different letters, so a conversion that wrote the first one twice
  // would not match.
  for (char c : {'a', 'b'}) {
    std::vector<std::string> values(31, std::string(116, c));
    values.push_back(lastValue);
    records.push_back(TestRecord(' ', fields, values));
    output += records.back().substr(1) + "\r\n";
  }
  ASSERT_EQ(records[0].size(), 3737u);
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("t.dbf", Dbase3Table(fields, records));
  std::string printer = (dir.path() / "printer.out").string();
  ReplayResult result = RunReplay(
      dir.path(),
      kOpenAndShow + Menu(kInfoStruc) + Show() + Menu(kPrintStruc) + Menu(kConvertDbase) + Yes(),
      {{"TESSARO_PRINTER", printer}});

  std::string page = FirstScreen(result.transcript);
  // The rows below the console's last row are written over one another; the last field stays.
  EXPECT_NE(page.find(Row(" F32", lastValue) + "|\n|RecNum:1\n"), std::string::npos) << page;
  // The structure page is the second one drawn. Cutting the transcript at the first "end screen"
  // makes FirstScreen return that page instead of the record page.
  std::string info = FirstScreen(result.transcript.substr(result.transcript.find("end screen")));
  EXPECT_NE(info.find("|32         F32    C      140\n"), std::string::npos) << info;
  std::string job = dir.Read("printer.out");
  // The printed length leaves out the deletion flag: 3737 - 1 = 3736.
  EXPECT_NE(job.find("Length Record    :  3736\r\n"), std::string::npos) << job;
  EXPECT_NE(job.find("F32:    " + lastValue + "\r\n"), std::string::npos) << job;
  // Compared as a plain condition so that a failure does not print both strings, 2 * (3736 + 2) =
  // 7476 bytes each.
  EXPECT_TRUE(dir.Read("t.dat") == output);
  EXPECT_EQ(result.status, 0);
}

TEST(DbaseDisplay, DescriptorScanStopsAtHeaderLengthWithoutTerminator) {
  // Two descriptors end at 32 + 2 * 32 = 96, where the terminator stood. Once it is erased, the
  // flag of record 1 is at that offset, and a scan looking only for the terminator would read
  // record data as a third descriptor. The header length of 96 has to stop it.
  std::vector<TestField> fields = {{"A", 'C', 2}, {"B", 'C', 3}};
  std::string bytes = Dbase3Table(fields, {TestRecord(' ', fields, {"xy", "123"})});
  // The terminator is missing: record 1 starts right after the last descriptor.
  bytes.erase(96, 1);
  PutLe16(bytes, 8, 96);
  ReplayResult result = OpenTable(bytes);
  EXPECT_EQ(FirstScreen(result.transcript),
            "screen\ncursor 9 5\n|\n" + Row(" A", "xy") + Row(" B", "123") +
                "|\n|RecNum:1\nend screen\n");
}

TEST(DbaseDisplay, Dbase2TableReadsItsOwnLayout) {
  std::vector<TestField> fields = {{"NO", 'N', 3}, {"LABEL", 'C', 4}};
  std::vector<std::string> records;
  // 257 is 0x0101, so a reader that took only the low byte of the count would see 1 record and
  // convert one line.
  for (int i = 1; i <= 257; ++i) {
    records.push_back(TestRecord(' ', fields, {std::to_string(i), "r"}));
  }
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("t.dbf", Dbase2Table(fields, records));
  // 257 records: both bytes of the stored count are read.
  ReplayResult result = RunReplay(dir.path(), kOpenAndShow + Menu(kConvertDbase) + Yes());

  EXPECT_EQ(FirstScreen(result.transcript),
            "screen\ncursor 9 5\n|\n" + Row(" NO", "1") + Row(" LABEL", "r") +
                "|\n|RecNum:1\nend screen\n");
  std::string expected;
  // The conversion must give all 257 records in file order, without their flags.
  for (const std::string& record : records) expected += record.substr(1) + "\r\n";
  EXPECT_EQ(dir.Read("t.dat"), expected);
}

TEST(DbaseDisplay, AsciiValuesAreConvertedAndEbcdicIsRefusedOnce) {
  std::vector<TestField> fields = {{"FOOD", 'C', 4}, {"SORT", 'C', 4}};
  // The escape ends at 's' because that is no hex digit; a letter from a to f there would be taken
  // into it. In the DOS character set 0x84 is ä, which is what the ASCII setting must show.
  std::string bytes = Dbase3Table(fields, {TestRecord(' ', fields, {"K\x84se", "Hart"})});

  ReplayResult ascii = OpenTable(bytes, Menu(kAscii) + kOpenAndShow);
  EXPECT_EQ(FirstScreen(ascii.transcript),
            "screen\ncursor 9 5\n|\n" + Row(" FOOD", "Käse") + Row(" SORT", "Hart") +
                "|\n|RecNum:1\nend screen\n");

  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("ebctoans.con", TopBitFlippedTable());
  dir.Write("t.dbf", bytes);
  // Opening a table while EBCDIC is set brings the refusal and puts the setting back to Original,
  // as the three menu checks show. Show then works on the stored bytes without asking again.
  ReplayResult ebcdic = RunReplay(dir.path(), Menu(kEbcdic) + kOpen + Ok() + Show());
  const std::string refusal =
      "beep 1\nbox \"ERROR\" \"No dbase in EBCDIC possible!\" 0x10 -> ok\n" +
      Check(kOriginal, true) + Check(kAscii, false) + Check(kEbcdic, false);
  // The second search starts one character after the first hit, so it finds nothing only if the
  // refusal came a single time.
  size_t first = ebcdic.transcript.find(refusal);
  EXPECT_NE(first, std::string::npos) << ebcdic.transcript;
  EXPECT_EQ(ebcdic.transcript.find(refusal, first + 1), std::string::npos);
  // Shown as stored: 0x84 is the Windows-1252 low quotation mark.
  EXPECT_EQ(FirstScreen(ebcdic.transcript),
            "screen\ncursor 9 5\n|\n" + Row(" FOOD", "K„se") + Row(" SORT", "Hart") +
                "|\n|RecNum:1\nend screen\n");
}

TEST(DbaseDisplay, LongPathsAreKeptWhole) {
  const std::string folder =
      "a_folder_with_a_rather_long_name_0123456789/and_another_long_folder_name_abcdefghij/";
  std::vector<TestField> fields = {{"NAME", 'C', 4}};
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write(folder + "customers.dbf", Dbase3Table(fields, {TestRecord(' ', fields, {"Anna"})}));
  ReplayResult result = RunReplay(
      dir.path(),
      Menu(kOpenDbase) + File(folder + "customers.dbf") + Show() + Menu(kConvertDbase) + Yes());

  // The folder names give 84 characters, and the temporary folder's own path must supply the rest.
  // This check keeps the test from passing on a path that is too short to prove anything.
  EXPECT_GT((dir.path() / folder).string().size(), 100u);
  EXPECT_NE(FirstScreen(result.transcript).find(Row(" NAME", "Anna")), std::string::npos)
      << result.transcript;
  EXPECT_EQ(dir.Read(folder + "customers.dat"), "Anna\r\n");
  EXPECT_EQ(result.status, 0);
}

// The record buffers and the size estimate are not on any screen: the reader is called here
// directly, on a real file.
TEST(DbaseReader, RecordReadsFillTheBuffersByTheirRules) {
  std::vector<TestField> fields = {{"A", 'C', 5}};
  std::string bytes = Dbase3Table(fields,
                                  {TestRecord(' ', fields, {"first"}),
                                   TestRecord('*', fields, {std::string("AB\0DE", 5)}),
                                   TestRecord(' ', fields, {"third"})});
  bytes.resize(bytes.size() - 3);  // record 3 stops after "th"
  TempDir dir;
  dir.Write("t.dbf", bytes);
  // app is global state shared by the tests in this program, so it is reset before each direct use
  // of the reader.
  app = AppState();
  app.dbaseTable.fileName = (dir.path() / "t.dbf").string();
  OpenDbaseTable(app.dbaseTable);
  ASSERT_TRUE(app.dbaseOk);

  ReadDbaseRecord(app.dbaseTable, 2);
  EXPECT_EQ(app.dbaseError, 0);
  // The table's own buffer keeps the record as it is in the file, NUL included. The two copies get
  // a blank for it, and workRecord starts after the flag.
  EXPECT_EQ(std::string(app.dbaseTable.recordBuffer.data(), 6), std::string("*AB\0DE", 6));
  // The NUL at the end is what the fresh buffer held, not a terminator written by the read: bytes
  // past the record are left alone.
  EXPECT_EQ(std::string(app.rawRecord.data(), 7), std::string("*AB DE\0", 7));
  EXPECT_EQ(std::string(app.workRecord.data(), 6), std::string("AB DE\0", 6));
  EXPECT_EQ(app.recLength, 5);

  // The three bytes read replace the start of record 2.
  ReadDbaseRecord(app.dbaseTable, 3);
  // A short read reports the error but still delivers what it got: " th" lands on the first three
  // bytes of "*AB DE", which gives " th DE".
  EXPECT_EQ(app.dbaseError, kDbaseBeyondEof);
  EXPECT_EQ(std::string(app.rawRecord.data(), 6), " th DE");
  EXPECT_EQ(std::string(app.workRecord.data(), 5), "th DE");

  // The count is spoiled on purpose. Asking for record 4 of 3 must fail before any buffer changes,
  // clear dbaseOk and set the count back to the table's 3.
  app.dbaseRecordCount = 0;
  ReadDbaseRecord(app.dbaseTable, 4);
  EXPECT_EQ(app.dbaseError, kDbaseBeyondRange);
  EXPECT_FALSE(app.dbaseOk);
  EXPECT_EQ(app.dbaseRecordCount, 3);
  EXPECT_EQ(std::string(app.rawRecord.data(), 6), " th DE");

  CloseDbaseTable(app.dbaseTable);
  // Closing sets dbaseOk again, so the failed read does not carry over to the next table.
  EXPECT_TRUE(app.dbaseOk);
}

// Records of many lengths, NUL bytes at their ends and around every sixteenth byte; the flag
// is a NUL too. Bytes past the record keep what they held.
TEST(DbaseReader, NulBytesBecomeBlanksAtEveryPlaceOfLongRecords) {
  // The lengths lie on and beside multiples of 16, on both sides of 2000, where the data gets a
  // buffer of its own size, and at 65535, the most a 16-bit record length can hold.
  for (int length : {2, 16, 17, 18, 32, 33, 100, 2000, 2001, 3737, 65535}) {
    std::string record(static_cast<size_t>(length), 'r');
    for (int at : {0, 1, 15, 16, 17, 31, 32, 33, length - 1}) {
      if (at < length) record[static_cast<size_t>(at)] = '\0';
    }
    std::string blanked = record;
    // Starts at 1 because the flag is not translated: a NUL at index 0 stays a NUL in rawRecord.
    for (size_t at = 1; at < blanked.size(); ++at) {
      if (blanked[at] == '\0') blanked[at] = ' ';
    }
    // The table is built empty, then given a count of 1, the record length and the raw record, so
    // the bytes reach the file exactly as prepared.
    std::string bytes = Dbase3Table({}, {});
    PutLe32(bytes, 4, 1);
    PutLe16(bytes, 10, static_cast<unsigned>(length));
    bytes += record;
    TempDir dir;
    dir.Write("t.dbf", bytes);
    app = AppState();
    app.dbaseTable.fileName = (dir.path() / "t.dbf").string();
    OpenDbaseTable(app.dbaseTable);
    ASSERT_TRUE(app.dbaseOk) << length;
    // Filled after opening and before the read, so any byte written past the end of the record
    // shows as a lost 'x'.
    app.rawRecord.fill('x');
    app.workRecord.fill('x');
    ReadDbaseRecord(app.dbaseTable, 1);
    EXPECT_EQ(app.dbaseError, 0) << length;
    EXPECT_EQ(std::string(app.dbaseTable.recordBuffer.data(), record.size()), record) << length;
    // A longer record fills the two buffers as far as they go; its whole data is the table's.
    size_t held = std::min(blanked.size(), app.rawRecord.size());
    EXPECT_EQ(std::string(app.rawRecord.data(), app.rawRecord.size()),
              blanked.substr(0, held) + std::string(app.rawRecord.size() - held, 'x'))
        << length;
    // workRecord gets one byte less than rawRecord because the flag is left out: for length 17 it
    // holds 16 data bytes, then 'x' to its end.
    EXPECT_EQ(std::string(app.workRecord.data(), app.workRecord.size()),
              blanked.substr(1, held - 1) + std::string(app.workRecord.size() - held + 1, 'x'))
        << length;
    std::span<char> data = DbaseRecordData(app.dbaseTable);
    EXPECT_EQ(std::string(data.data(), blanked.size() - 1), blanked.substr(1)) << length;
    if (length > 2000) {
      // The span is as long as the record although the flag is not in it; the spare byte is a
      // closing NUL. For length 2001 that is 2000 data bytes and the NUL.
      EXPECT_EQ(data.size(), blanked.size()) << length;
      EXPECT_EQ(data.back(), '\0') << length;
    }
    CloseDbaseTable(app.dbaseTable);
  }
}

TEST(DbaseReader, NeededSpaceIsRoundedIn64Bits) {
  std::vector<TestField> fields = {{"A", 'C', 9}};
  struct Case {
    // The expected sizes fit count * length * 1.15: 2 * 10 gives 23, and 2147483647 * 2000 gives
    // 4939212388100, which a 32-bit product could not hold.
    unsigned recordCount;
    unsigned recordLength;
    int64_t neededSpace;
  } cases[] = {
      {1, 10, 11},  // 11.5 in decimal, slightly below it in binary
      {2, 10, 23},
      {0x7FFFFFFF, 2000, 4939212388100},  // beyond 32 bits
  };
  for (const Case& c : cases) {
    std::string bytes = Dbase3Table(fields, {TestRecord(' ', fields, {})});
    // Only the header is changed and the file still has one short record. Opening accepts that,
    // because the estimate works from the header values and reads no records.
    PutLe32(bytes, 4, c.recordCount);
    PutLe16(bytes, 10, c.recordLength);
    TempDir dir;
    dir.Write("t.dbf", bytes);
    app = AppState();
    app.dbaseTable.fileName = (dir.path() / "t.dbf").string();
    OpenDbaseTable(app.dbaseTable);
    ASSERT_TRUE(app.dbaseOk);
    EXPECT_EQ(DbaseOutputBytes(app.dbaseTable), c.neededSpace)
        << c.recordCount << " x " << c.recordLength;
    CloseDbaseTable(app.dbaseTable);
  }
}

}  // namespace
