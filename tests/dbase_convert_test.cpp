// The dBASE to data file conversion: output bytes, its checks, Esc, and tables that end early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "con_table.h"
#include "dbase_builder.h"
#include "replay_harness.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// The flag byte and the widths 6 and 4 give the 11-byte record. The expected strings below, the
// 12-byte output line (ten data bytes plus CR LF) and the sums of the disk-space test all rest on
// these widths, so a changed width means changing those too.
const std::vector<TestField> kOrderFields = {{"ITEM", 'C', 6}, {"QTY", 'N', 4}};

// Record length 11: ten data bytes. Record 2 is deleted, record 3 holds a NUL byte.
const std::vector<std::string> kOrders = {
    TestRecord(' ', kOrderFields, {"p\xE9n", "  12"}),
    TestRecord('*', kOrderFields, {"ink", "   3"}),
    TestRecord(' ', kOrderFields, {std::string("cap\0", 4), "  40"}),
};
// Five blanks stand between the name and the number: three pad the 3-byte name to its width of 6,
// two belong to the right-aligned "  12". The byte 0xE9 is there because translation modes treat
// it differently: ANSTOASC turns it into 0x82 and leaves plain letters alone.
const std::string kData1 = "p\xE9n     12";
const std::string kData2 = "ink      3";
// The NUL after "cap" comes out as a blank, so five blanks precede "40": one for the NUL, two of
// padding, two from the value.
const std::string kData3 = "cap     40";

// The box expected when deleted records are kept in the output. It differs from the next one in
// beep, wording and punctuation, and both carry the count of 1 that fits kOrders.
const std::string kFound = "beep 1\nbox \"CHECK\" \"1 Deleted Records found !\" 0x30 -> ok\n";
const std::string kExcluded = "beep 48\nbox \"CHECK\" \"1 Deleted Records excluded!\" 0x30 -> ok\n";
const std::string kReady = "beep 48\nbox \"CHECK\" \"DATFILE READY!\" 0x30 -> ok\n";

// Gives the bytes expected from the top-bit-flipped tables that Convert installs: 'p' (0x70)
// becomes 0xF0, a blank (0x20) becomes 0xA0. Applied to kData3 it also shows that the NUL is made
// a blank before translation, since a translated NUL would be 0x80 instead of 0xA0.
std::string Flipped(std::string text) {
  for (char& c : text) c = static_cast<char>(c ^ 0x80);
  return text;
}

struct Conversion {
  ReplayResult result;
  std::string output;  // orders.dat, or "(none)"
};

// Opens orders.dbf, runs `options`, converts (answering Yes), then `answers`.
Conversion Convert(const std::string& options,
                   const std::string& answers = "",
                   const std::string& table = Dbase3Table(kOrderFields, kOrders),
                   const std::string& existingOutput = "") {
  TempDir dir;
  InstallCustomerTable(dir);
  // Both EBCDIC tables only flip the top bit, so they are not real EBCDIC. A digit sent through
  // them would be 0xB0 to 0xB9, which sets it apart from the true EBCDIC digits 0xF0 to 0xF9
  // expected in running numbers.
  dir.Write("asctoebc.con", TopBitFlippedTable());
  dir.Write("anstoebc.con", TopBitFlippedTable());
  dir.Write("ebctoasc.con", IdentityTable());
  dir.Write("orders.dbf", table);
  // An empty string stands for no file at all, so this helper cannot set up an existing output of
  // zero bytes.
  if (!existingOutput.empty()) dir.Write("orders.dat", existingOutput);
  Conversion conversion;
  // The replay script is consumed in order: the table is open before the options are chosen, and
  // the Yes answers the question whether to create the file. A test that needs an option set
  // before opening has to build its own script.
  conversion.result = RunReplay(
      dir.path(),
      Menu(kOpenDbase) + File("orders.dbf") + options + Menu(kConvertDbase) + Yes() + answers);
  // The file is read here because dir ends with this function. "(none)" keeps a missing output
  // apart from an empty one: a refused conversion gives "(none)", a table without records gives
  // "".
  conversion.output = dir.Exists("orders.dat") ? dir.Read("orders.dat") : "(none)";
  return conversion;
}

TEST(DbaseConvert, OutputBytesFollowTheOptions) {
  // After the first Yes, the second answer picks the start value: Yes starts at 1, No asks for a
  // typed line, which the cases append with Line().
  const std::string runNoFrom1 = Menu(kAppendRunNo) + Yes() + Yes();
  const std::string runNoTyped = Menu(kAppendRunNo) + Yes() + No();
  // No to this option's question leaves deleted records out. Without it they are converted like
  // the others and only counted.
  const std::string dropDeleted = Menu(kDelRecord) + No();
  const std::string ebcdicZeros = "\xF0\xF0\xF0\xF0\xF0\xF0";
  // A running number is seven characters, filled with zeros on the left even before a minus sign:
  // -12 gives "0000-12", then "0000-11". Counting goes on in full while only the first seven
  // characters are written: 12345678, 12345679 and 12345680 give 1234567, 1234567 and 1234568. In
  // the EBCDIC modes the digits become 0xF0 to 0xF9, the minus sign stays ASCII, and the line end
  // appears only together with a number.
  struct Case {
    const char* what;
    std::string options;
    std::string output;
    std::string counterBox;
  } cases[] = {
      {"defaults", "", kData1 + "\r\n" + kData2 + "\r\n" + kData3 + "\r\n", kFound},
      {"deleted dropped", dropDeleted, kData1 + "\r\n" + kData3 + "\r\n", kExcluded},
      {"running numbers",
       runNoFrom1,
       kData1 + "0000001\r\n" + kData2 + "0000002\r\n" + kData3 + "0000003\r\n",
       kFound},
      {"a dropped record uses up its number",
       dropDeleted + runNoFrom1,
       kData1 + "0000001\r\n" + kData3 + "0000003\r\n",
       kExcluded},
      {"negative running number",
       runNoTyped + Line("-12"),
       kData1 + "0000-12\r\n" + kData2 + "0000-11\r\n" + kData3 + "0000-10\r\n",
       kFound},
      {"eight digits keep the first seven",
       runNoTyped + Line("12345678"),
       kData1 + "1234567\r\n" + kData2 + "1234567\r\n" + kData3 + "1234568\r\n",
       kFound},
      {"ASCTOEBC without running numbers has no line ends",
       Menu(kAscToEbc),
       Flipped(kData1) + Flipped(kData2) + Flipped(kData3),
       kFound},
      {"ASCTOEBC with running numbers has EBCDIC digits",
       Menu(kAscToEbc) + runNoFrom1,
       Flipped(kData1) + ebcdicZeros + "\xF1\r\n" + Flipped(kData2) + ebcdicZeros + "\xF2\r\n" +
           Flipped(kData3) + ebcdicZeros + "\xF3\r\n",
       kFound},
      {"ANSTOEBC keeps the minus sign",
       Menu(kAnsToEbc) + runNoTyped + Line("-12"),
       Flipped(kData1) + "\xF0\xF0\xF0\xF0-\xF1\xF2\r\n" + Flipped(kData2) +
           "\xF0\xF0\xF0\xF0-\xF1\xF1\r\n" + Flipped(kData3) + "\xF0\xF0\xF0\xF0-\xF1\xF0\r\n",
       kFound},
      {"ANSTOASC",
       Menu(kAnsToAsc),
       "p\x82n     12\r\n" + kData2 + "\r\n" + kData3 + "\r\n",
       kFound},
  };
  for (const Case& c : cases) {
    Conversion conversion = Convert(c.options);
    EXPECT_EQ(conversion.output, c.output) << c.what;
    const std::string& transcript = conversion.result.transcript;
    size_t counter = transcript.find(c.counterBox);
    EXPECT_NE(counter, std::string::npos) << c.what << "\n" << transcript;
    // Searching from the counter box proves the order, with the ready box last. If the counter box
    // is missing, the search starts at npos and this check fails as well.
    EXPECT_NE(transcript.find(kReady, counter), std::string::npos) << c.what;
    EXPECT_EQ(conversion.result.status, 0) << c.what;
  }
}

// Records that fill the record buffers, or leave just room for the number and the line end.
TEST(DbaseConvert, RunningNumbersFollowTheLongestRecords) {
  // Seven fields of 255 bytes make 1785. With 214 more the data is 1999 bytes, or 2000 with the
  // flag; with 205 it is 1990, and seven digits plus CR LF bring it to 1999.
  for (int lastLength : {214, 205}) {
    // A descriptor stores the length in one byte, so 255 is the widest field and a long record has
    // to be made of several.
    std::vector<TestField> fields(7, {"F", 'C', 255});
    fields.push_back({"L", 'C', lastLength});
    std::vector<std::string> records;
    std::string output;
    // Each record is filled with its own letter, so a number or line end written over data, or
    // bytes left from the record before, would show in the comparison.
    for (char c : {'a', 'b'}) {
      std::vector<std::string> values(7, std::string(255, c));
      values.push_back(std::string(static_cast<size_t>(lastLength), c));
      records.push_back(TestRecord(' ', fields, values));
      output += records.back().substr(1) + "000000" + (c == 'a' ? "1" : "2") + "\r\n";
    }
    Conversion conversion =
        Convert(Menu(kAppendRunNo) + Yes() + Yes(), "", Dbase3Table(fields, records));
    EXPECT_EQ(conversion.output, output) << lastLength;
  }
}

// Records of the format's longest length, whose one field leaves most of the record unnamed:
// every byte is written, translated where the mode says, with the number behind the last one.
TEST(DbaseConvert, RecordsLongerThanTheRecordBuffersAreWrittenWhole) {
  const std::vector<TestField> fields = {{"NAME", 'C', 10}};
  std::vector<std::string> records;
  std::vector<std::string> data;  // as written: NUL bytes made blanks
  for (char c : {'a', 'b'}) {
    // The flag and the ten bytes of NAME are 11 bytes, the filler is 65523 and the final 0xE9 is
    // one: 65535 together. The last byte is one that ANSTOASC changes, so translation has to reach
    // the very end.
    std::string record = " Anna      " + std::string(65535 - 12, c) + "\xE9";
    // The NUL goes into the table only. The same position is then set to a blank for the expected
    // data, far behind the one named field.
    record[40000] = '\0';
    records.push_back(record);
    record[40000] = ' ';
    data.push_back(record.substr(1));
  }
  std::string table = Dbase3Table(fields, records);
  // The builder computed a record length of 11 from the single field. This overwrites it with
  // 65535, the largest value the 16-bit header entry can hold.
  PutLe16(table, 10, 65535);
  const std::string oem = "\x82";
  // Swaps the final 0xE9 for the given bytes, the only difference ANSTOASC makes to these records.
  auto last = [](const std::string& bytes, const std::string& end) {
    return bytes.substr(0, bytes.size() - 1) + end;
  };
  struct Case {
    const char* what;
    std::string options;
    std::string output;
  } cases[] = {
      {"defaults", "", data[0] + "\r\n" + data[1] + "\r\n"},
      {"running numbers",
       Menu(kAppendRunNo) + Yes() + Yes(),
       data[0] + "0000001\r\n" + data[1] + "0000002\r\n"},
      {"ASCTOEBC", Menu(kAscToEbc), Flipped(data[0]) + Flipped(data[1])},
      {"ANSTOASC", Menu(kAnsToAsc), last(data[0], oem) + "\r\n" + last(data[1], oem) + "\r\n"},
  };
  for (const Case& c : cases) {
    Conversion conversion = Convert(c.options, "", table);
    // A plain comparison with the size as message, because EXPECT_EQ would print two strings of
    // about 131,000 bytes each on failure.
    EXPECT_TRUE(conversion.output == c.output) << c.what << ": " << conversion.output.size();
    EXPECT_NE(conversion.result.transcript.find(kReady), std::string::npos) << c.what;
    EXPECT_EQ(conversion.result.status, 0) << c.what;
  }
}

TEST(DbaseConvert, EbcdicInputModesAreRefusedOnceAndNothingIsTranslated) {
  Conversion conversion = Convert(Menu(kEbcToAsc));
  EXPECT_EQ(conversion.output, kData1 + "\r\n" + kData2 + "\r\n" + kData3 + "\r\n");
  // The count of exactly one shows that the mode is reset with the first message and not refused
  // again for each record.
  EXPECT_EQ(Count(conversion.result.transcript,
                  "beep 1\nbox \"ERROR\" \"No dbase in EBCDIC possible!\" 0x10 -> ok\n" +
                      Check(kNoTranslate, true)),
            1u)
      << conversion.result.transcript;
}

TEST(DbaseConvert, SplitAndVariableSettingsAreCorrectedAndTheRunGoesOn) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("orders.dbf", Dbase3Table(kOrderFields, kOrders));
  // The script is written out because variable length is chosen before the table is opened, which
  // Convert cannot do.
  ReplayResult result =
      RunReplay(dir.path(),
                Menu(kVariableRecLength) + Yes() + Menu(kOpenDbase) + File("orders.dbf") +
                    Menu(kSplitFile) + Yes() + Line("10") + Menu(kConvertDbase) + Yes());
  // One search for the joined text fixes the order: the split setting is corrected first, then the
  // record length, with nothing in between.
  EXPECT_NE(
      result.transcript.find("beep 1\nbox \"CHECK\" \"Split for DATFiles only!\" 0x30 -> ok\n" +
                             Check(kSplitFile, false) +
                             "beep 1\nbox \"CHECK\" \"dbase files should be fix!\" 0x30 -> ok\n" +
                             Check(kMakeFix, false) + Check(kFixRecLength, true) +
                             Check(kVariableRecLength, false)),
      std::string::npos)
      << result.transcript;
  EXPECT_EQ(dir.Read("orders.dat"), kData1 + "\r\n" + kData2 + "\r\n" + kData3 + "\r\n");
}

TEST(DbaseConvert, EscThenNoGoesOnWithTheRecordJustRead) {
  // Polls(1) lets the first key check pass, so Esc arrives when record 1 is written and record 2
  // is read but not yet written. The full output shows that record 2 is neither lost nor written
  // twice.
  Conversion conversion = Convert("", Polls(1) + Keys("<Esc>") + No());
  EXPECT_NE(conversion.result.transcript.find(
                "key 27\nbeep 4\nbox \"CHECK\" \"You want STOP converting?\" 0x04 -> no\n"),
            std::string::npos)
      << conversion.result.transcript;
  EXPECT_EQ(conversion.output, kData1 + "\r\n" + kData2 + "\r\n" + kData3 + "\r\n");
}

TEST(DbaseConvert, EscThenYesKeepsWhatWasWrittenAndSaysSo) {
  Conversion conversion = Convert("", Polls(1) + Keys("<Esc>") + Yes());
  const std::string& transcript = conversion.result.transcript;
  EXPECT_EQ(conversion.output, kData1 + "\r\n");
  size_t stop = transcript.find("\"You want STOP converting?\" 0x04 -> yes\n");
  ASSERT_NE(stop, std::string::npos) << transcript;
  // The options are reset before the final box; no counter box comes.
  EXPECT_NE(transcript.find(Check(kNoTranslate, true), stop), std::string::npos);
  EXPECT_EQ(transcript.find("Deleted Records"), std::string::npos);
  // The output is named with its folder.
  size_t stopped = transcript.find("beep 48\nbox \"CHECK\" \"Converting stopped! 1 Records in /");
  EXPECT_NE(stopped, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("/orders.dat!\" 0x30 -> ok\n", stopped), std::string::npos);
  EXPECT_EQ(transcript.find(kReady), std::string::npos);
}

// The screen at the final box: the number of the last record, also when the labels were
// written again after Esc and No at record 11, and across the step from 9 to 10.
TEST(DbaseConvert, ShowsTheRecordNumberWritten) {
  // Twelve records are enough to go from one digit to two. In the second round Esc comes at record
  // 11, after ten polls without a key.
  std::vector<std::string> records(12, TestRecord(' ', kOrderFields, {"x", "1"}));
  const std::string table = Dbase3Table(kOrderFields, records);
  for (const std::string& keys : {std::string(), Polls(10) + Keys("<Esc>") + No()}) {
    Conversion conversion = Convert("", keys + Show() + Ok(), table);
    EXPECT_NE(conversion.result.transcript.find("orders.dat\n|\n|    Write Record-No.:   12\n"
                                                "end screen\n"),
              std::string::npos)
        << keys << conversion.result.transcript;
  }
}

TEST(DbaseConvert, RefusedOverwriteChangesNothing) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("orders.dbf", Dbase3Table(kOrderFields, kOrders));
  dir.Write("orders.dat", "old");
  const std::string open =
      Menu(kOpenDbase) + File("orders.dbf") + Menu(kAppendRunNo) + Yes() + Yes();
  // The first Yes agrees to create the file, the No refuses to overwrite the existing one.
  ReplayResult refused = RunReplay(dir.path(), open + Menu(kConvertDbase) + Yes() + No());
  EXPECT_NE(refused.transcript.find(
                "beep 4\nbox \"CHECK\" \"File already exists! Overwrite?\" 0x04 -> no\n"
                "beep 48\nbox \"CHECK\" \"File not overwritten! Nothing converted!\" 0x30 -> ok\n"),
            std::string::npos)
      << refused.transcript;
  EXPECT_EQ(dir.Read("orders.dat"), "old");
  EXPECT_EQ(refused.transcript.find(kReady), std::string::npos);

  // The options survive a refusal: a second run still numbers from 1.
  ReplayResult accepted = RunReplay(
      dir.path(), open + Menu(kConvertDbase) + Yes() + No() + Menu(kConvertDbase) + Yes() + Yes());
  EXPECT_EQ(dir.Read("orders.dat"),
            kData1 + "0000001\r\n" + kData2 + "0000002\r\n" + kData3 + "0000003\r\n");
  EXPECT_EQ(accepted.status, 0);
}

TEST(DbaseConvert, RefusalsBeforeAnythingIsWritten) {
  TempDir dir;
  InstallCustomerTable(dir);
  const std::string table = Dbase3Table(kOrderFields, kOrders);
  dir.Write("orders.dat", table);
  // A table named .dat would be its own output.
  ReplayResult self =
      RunReplay(dir.path(),
                Menu(kConvertDbase) + Menu(kOpenDbase) + File("orders.dat") + Menu(kConvertDbase));
  EXPECT_NE(self.transcript.find("beep 16\nbox \"ERROR\" \"No DBFile is Open!\" 0x10 -> ok\n"),
            std::string::npos)
      << self.transcript;
  EXPECT_NE(self.transcript.find(
                "beep 16\nbox \"ERROR\" \"DATFile would overwrite the DBFile!\" 0x10 -> ok\n"),
            std::string::npos)
      << self.transcript;
  EXPECT_EQ(self.transcript.find("You want create a DATFile ?"), std::string::npos);
  EXPECT_EQ(dir.Read("orders.dat"), table);

  // 2000 bytes x 2^31 - 1 records: far more than any disk holds.
  std::vector<TestField> fields = {{"A", 'C', 5}};
  // The file holds one complete record of 2000 bytes, so only the record count in the header is
  // out of proportion. The space needed is about 4.29 * 10^12 bytes and must be computed in more
  // than 32 bits: cut to 32 bits it would be 4,294,965,296.
  std::string huge = Dbase3Table(fields, {TestRecord(' ', fields, {"x"})});
  PutLe32(huge, 4, 0x7FFFFFFF);
  PutLe16(huge, 10, 2000);
  huge.resize(huge.size() + 1999, ' ');
  Conversion space = Convert("", "", huge);
  EXPECT_NE(space.result.transcript.find(
                "beep 0\nbox \"ERROR\" \"Not enough Disc-Space!!\" 0x10 -> ok\n"),
            std::string::npos)
      << space.result.transcript;
  EXPECT_EQ(space.output, "(none)");
}

TEST(DbaseConvert, TableEndingEarlyWritesOnlyTheRecordsThatExist) {
  std::string table = Dbase3Table(kOrderFields, kOrders);
  PutLe32(table, 4, 5);
  // Five of the eleven bytes of a record: the flag and four data bytes. The header claims five
  // records, three are complete, and the broken one must not reach the output.
  table += " half";  // record 4 breaks off
  Conversion early = Convert("", "", table);
  EXPECT_EQ(early.output, kData1 + "\r\n" + kData2 + "\r\n" + kData3 + "\r\n");
  // The box about the short table comes directly before the deleted count and takes the place of
  // the ready box.
  EXPECT_NE(early.result.transcript.find(
                "beep 1\nbox \"ERROR\" \"Table ends early: 3 of 5 Records found!\" 0x10 -> ok\n" +
                kFound),
            std::string::npos)
      << early.result.transcript;
  EXPECT_EQ(early.result.transcript.find(kReady), std::string::npos);

  // No fields and no records: the conversion still succeeds and leaves an empty file, without a
  // counter box.
  Conversion empty = Convert("", "", Dbase3Table({}, {}));
  EXPECT_EQ(empty.output, "");
  EXPECT_EQ(empty.result.transcript.find("Records"), std::string::npos);
  EXPECT_NE(empty.result.transcript.find(kReady), std::string::npos) << empty.result.transcript;
}

// On a disk of 64 KiB the check counts the line end and the running number of every record.
TEST(DbaseConvert, TheSpaceCheckCountsWhatTheOptionsAdd) {
  // The table takes 97 + 2400 * 11 = 26,497 bytes, leaving at most 39,039 of the 65,536. Lines of
  // 12 bytes need 28,800 and fit; lines of 19 bytes with the running number need 45,600 and do
  // not.
  std::vector<std::string> records(2400, TestRecord(' ', kOrderFields, {"item", "1"}));
  for (bool runningNumbers : {false, true}) {
    SCOPED_TRACE(runningNumbers ? "running numbers" : "line ends only");
    TempDir dir;
    InstallCustomerTable(dir);
    // Declared after dir, so it is destroyed first, while the folder it lies in still exists.
    SmallDisk disk(dir.path() / "disk", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
    // The table lies on the small disk because the output is created beside it.
    dir.Write("disk/orders.dbf", Dbase3Table(kOrderFields, records));
    ReplayResult result = RunReplay(dir.path(),
                                    Menu(kOpenDbase) + File("disk/orders.dbf") +
                                        (runningNumbers ? Menu(kAppendRunNo) + Yes() + Yes() : "") +
                                        Menu(kConvertDbase) + Yes());
    EXPECT_EQ(result.transcript.find("Not enough Disc-Space!!") != std::string::npos,
              runningNumbers)
        << result.transcript;
    EXPECT_EQ(dir.Exists("disk/orders.dat"), !runningNumbers);
  }
}

// Another program cuts the table as the output is created: the records read before stay and
// the run ends with the box of a short table.
TEST(DbaseConvert, ATableThatShrinksWhileItIsReadEndsTheRun) {
  constexpr int kPlanned = 8000;  // 88,000 bytes of records: more than is read at once
  std::vector<std::string> records;
  for (int n = 1; n <= kPlanned; ++n) {
    // The values 1 to 8000 fit the four-character field and differ from record to record, so the
    // last line of the output identifies the record it came from.
    records.push_back(TestRecord(' ', kOrderFields, {"item", std::to_string(n % 10000)}));
  }
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("orders.dbf", Dbase3Table(kOrderFields, records));
  ReplayResult result =
      RunReplay(dir.path(),
                Menu(kOpenDbase) + File("orders.dbf") + Menu(kConvertDbase) + Yes(),
                ShrinkWhenCreated(dir.path() / "orders.dbf", 500, "orders.dat"));
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  const std::string output = dir.Read("orders.dat");
  // How many records get through depends on how much was read before the cut, so the number is
  // taken from the output, at 12 bytes a line. The checks below require whole lines, the right
  // last record and the same number in the box.
  const int converted = static_cast<int>(output.size() / 12);
  ASSERT_LT(converted, kPlanned);
  ASSERT_EQ(output.size(), converted * 12u);
  EXPECT_EQ(output.substr(output.size() - 12), records[converted - 1].substr(1) + "\r\n");
  EXPECT_NE(result.transcript.find("\"Table ends early: " + std::to_string(converted) + " of " +
                                   std::to_string(kPlanned) + " Records found!\""),
            std::string::npos)
      << result.transcript;
  EXPECT_EQ(result.transcript.find(kReady), std::string::npos);
}

}  // namespace
