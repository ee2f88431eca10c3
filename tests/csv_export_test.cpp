// The export to CSV in UTF-8 (kExportCsv): tables, fixed and delimited data files, its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dbase_builder.h"
#include "iconv_text.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// The Yes answers the question that the command asks before it writes. Refusals come before that
// question, so their scripts use the bare menu command. Where the CSV file exists already, a
// second answer follows for the overwrite question.
const std::string kExport = Menu(kExportCsv) + Yes();
// What the transcript holds after a complete export. Tests also check that it is absent after an
// export that was refused or stopped.
const std::string kReady = "beep 48\nbox \"CHECK\" \"CSVFILE READY!\" 0x30 -> ok\n";

// Values that need quoting, a CR LF, Windows-1252 letters, a blank-padded number, a date, a
// logical and a memo field, which is left out. Record 2 is deleted.
const std::vector<TestField> kFields = {{"NAME", 'C', 24},
                                        {"NOTE", 'M', 10},
                                        {"QTY", 'N', 6},
                                        {"PRICE", 'N', 7},
                                        {"SINCE", 'D', 8},
                                        {"OK", 'L', 1}};
// The first argument of TestRecord is the deletion flag, a blank for a live record and '*' for a
// deleted one. The last name is built with its length of 6, because a plain literal would end at
// the first NUL and lose the padding that the export has to strip.
const std::vector<std::string> kRecords = {
    TestRecord(
        ' ', kFields, {"M\xFCller, Hans", "0000000001", "    12", "  12.50", "19890412", "T"}),
    TestRecord('*', kFields, {"gone", "", "     1", "   1.00", "20000101", "F"}),
    TestRecord(' ', kFields, {"say \"hi\"\r\nbye", "", "   -40", "   0.00", "19991231", "F"}),
    TestRecord(
        ' ', kFields, {std::string("Caf\xE9\0\0", 6), "", "     0", "  -3.75", "20240229", "T"}),
};

// Reads the CSV back with Python's csv module and compares it with dbfread's reading.
int ReadBack(const TempDir& dir, const std::string& table, const std::string& csv) {
  // The single quotes keep the two paths whole in the shell. The last argument names the code page
  // in which the table's text is to be decoded.
  std::string command = std::string("/usr/bin/python3 ") + TESSARO_SOURCE_DIR +
                        "/tests/csv_read_back.py '" + (dir.path() / table).string() + "' '" +
                        (dir.path() / csv).string() + "' cp1252";
  // Zero means that the script ran and ended with success. A failed start or a mismatch gives
  // another value, so callers compare with 0.
  return std::system(command.c_str());
}

TEST(CsvExport, TableReadsBackAsDbfreadDecodesIt) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("cust.dbf", Dbase3Table(kFields, kRecords, 0x83));
  // dbfread leaves deleted records out, as Del_Record? off does.
  ReplayResult run = RunReplay(
      dir.path(), Menu(kOpenDbase) + File("cust.dbf") + Menu(kDelRecord) + No() + kExport);
  EXPECT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(Has(run.transcript, kReady)) << run.transcript;
  EXPECT_EQ(ReadBack(dir, "cust.dbf", "cust.csv"), 0);
  // The bytes are compared as well, because a CSV reader accepts several spellings of one value.
  // NOTE has no column, "    12" loses its blanks, 12.50 keeps its last zero, and quotes stand
  // just around values with a comma, a quote or a line end. The byte FC becomes the pair C3 BC.
  EXPECT_EQ(dir.Read("cust.csv"),
            "NAME,QTY,PRICE,SINCE,OK\r\n"
            "\"M\xC3\xBCller, Hans\",12,12.50,19890412,T\r\n"
            "\"say \"\"hi\"\"\r\nbye\",-40,0.00,19991231,F\r\n"
            "Caf\xC3\xA9,0,-3.75,20240229,T\r\n");
}

TEST(CsvExport, DeletedRecordsFollowDelRecord) {
  TempDir dir;
  InstallCustomerTable(dir);
  const std::vector<TestField> fields = {{"ITEM", 'C', 4}};
  dir.Write("t.dbf",
            Dbase3Table(fields,
                        {TestRecord(' ', fields, {"pen"}),
                         TestRecord('*', fields, {"ink"}),
                         TestRecord(' ', fields, {"cap"})}));
  // Without a Del_Record? command the deleted record "ink" is exported like the others.
  RunReplay(dir.path(), Menu(kOpenDbase) + File("t.dbf") + kExport);
  EXPECT_EQ(dir.Read("t.csv"), "ITEM\r\npen\r\nink\r\ncap\r\n");
  // The first run left t.csv in the same folder, so this script needs the further Yes to overwrite
  // it.
  RunReplay(dir.path(),
            Menu(kOpenDbase) + File("t.dbf") + Menu(kDelRecord) + No() + kExport + Yes());
  EXPECT_EQ(dir.Read("t.csv"), "ITEM\r\npen\r\ncap\r\n");
}

// Two EBCDIC records of 30 bytes without line ends, fields of 10, 15 and 5 bytes from a
// structure file; NUL bytes pad a value like blanks.
TEST(CsvExport, EbcdicFixedFileWithStructure) {
  TempDir dir;
  dir.InstallTables();
  // The figures agree with each other: 2 records of 30 bytes make 60, and 10 + 15 + 5 fill one
  // record.
  dir.Write("d.str", StructureText("d.ebc", 2, 60, 30, {10, 15, 5}));
  // "Ærø" is 3 bytes in IBM037, though 5 in this UTF-8 source, so 12 NUL bytes fill the field of
  // 15. The padding is added after the encoding.
  std::string nulPadded = Encoded("Ærø", "IBM037") + std::string(12, '\0');
  // "Müller" and 4 blanks fill the first field, "Café, Bar" and 6 blanks the second, "   12" the
  // third. In the second record blanks stand on both sides of a value, and both sides are trimmed.
  dir.Write("d.ebc",
            Encoded("Müller    Café, Bar         12", "IBM037") + Encoded("  Ødegård ", "IBM037") +
                nulPadded + Encoded("  -3 ", "IBM037"));
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kOpenStructure) + File("d.str") + Menu(kEbcdic) +
                                   Menu(kOpenDataFile) + File("d.ebc") + Line("30") + kExport);
  EXPECT_EQ(run.status, 0) << run.diagnostics;
  // A data file's export has no header row, even with a structure, and its name gets a "c": d.ebc
  // gives dc.csv, while t.dbf gives t.csv.
  EXPECT_EQ(dir.Read("dc.csv"), "Müller,\"Café, Bar\",12\r\nØdegård,Ærø,-3\r\n");
}

TEST(CsvExport, DataFileLayouts) {
  // Records that end at their line end. The layouts without this prefix are read with a fixed
  // length, taken from the first line.
  const std::string variable =
      Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("d.txt");
  // In the first layout the text delimiters go, a doubled quote inside them counts as one, and the
  // export then quotes afresh: John's value comes out bare, while x,y gains quotes. In the last,
  // the field of 4 bytes covers D, E, CR and LF, yet yields "DE".
  struct Case {
    const char* what;
    std::string data;
    std::string script;
    std::string csv;
    std::string structure = "";  // d.str
  } cases[] = {
      {"semicolons with text delimiters",
       "\"Smith; John\";12;\"He said \"\"hi\"\"\"\r\n  K\xF6nig ;\"\";x,y\r\n",
       variable + Menu(kMakeFix) + Yes() + Yes() + Line(";") + Yes() + Line("\"") + Yes(),
       "Smith; John,12,\"He said \"\"hi\"\"\"\r\nKönig,,\"x,y\"\r\n"},
      {"each record one column",
       "  one     \r\ntwo, three\r\n",
       Menu(kOpenDataFile) + File("d.txt"),
       "one\r\n\"two, three\"\r\n"},
      {"DOS records in the OEM code page",
       "caf\x82\r\n",
       Menu(kAscii) + Menu(kOpenDataFile) + File("d.txt"),
       "café\r\n"},
      {"a blank record is one empty value",
       "a  \r\n   \r\nb  \r\n",
       Menu(kOpenDataFile) + File("d.txt"),
       "a\r\n\"\"\r\nb\r\n"},
      // The fields end where the record's data ends, before its line end.
      {"a structure's fields over records with CR LF",
       "ABCDE\r\nFGHIJ\r\n",
       Menu(kOpenStructure) + File("d.str") + Menu(kOpenDataFile) + File("d.txt"),
       "ABC,DE\r\nFGH,IJ\r\n",
       StructureText("d.txt", 2, 14, 7, {3, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each layout, so that no dc.csv of the layout before brings up the overwrite
    // question.
    TempDir dir;
    dir.InstallTables();
    dir.Write("d.txt", c.data);
    if (!c.structure.empty()) dir.Write("d.str", c.structure);
    ReplayResult run = RunReplay(dir.path(), c.script + kExport);
    EXPECT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_TRUE(Has(run.transcript, kReady)) << run.transcript;
    EXPECT_EQ(dir.Read("dc.csv"), c.csv);
  }
}

TEST(CsvExport, RefusalsOverwriteAndEsc) {
  TempDir dir;
  InstallCustomerTable(dir);
  const std::vector<TestField> fields = {{"ITEM", 'C', 4}};
  dir.Write("t.dbf", Dbase3Table(fields, {TestRecord(' ', fields, {"pen"})}));
  // A dBASE table under the name self.csv: the export derives the same name for its output, which
  // would destroy its own input.
  dir.Write("self.csv", Dbase3Table(fields, {TestRecord(' ', fields, {"pen"})}));
  dir.Write("t.csv", "keep");

  ReplayResult none = RunReplay(dir.path(), Menu(kExportCsv));
  EXPECT_TRUE(Has(none.transcript, "beep 16\nbox \"ERROR\" \"No  File is Open!\" 0x10 -> ok\n"));

  ReplayResult self = RunReplay(dir.path(), Menu(kOpenDbase) + File("self.csv") + Menu(kExportCsv));
  EXPECT_TRUE(Has(self.transcript, "box \"ERROR\" \"CSV file would overwrite the open file!\""))
      << self.transcript;
  EXPECT_EQ(dir.Read("self.csv"), Dbase3Table(fields, {TestRecord(' ', fields, {"pen"})}));

  // The Yes within kExport starts the export, and the No refuses the overwriting. The next run
  // relies on t.csv being still there, since its script answers the same question with Yes.
  ReplayResult kept = RunReplay(dir.path(), Menu(kOpenDbase) + File("t.dbf") + kExport + No());
  EXPECT_TRUE(Has(kept.transcript,
                  "box \"CHECK\" \"File already exists! Overwrite?\" 0x04 -> no\nbeep 48\n"
                  "box \"CHECK\" \"File not overwritten! Nothing converted!\" 0x30 -> ok\n"))
      << kept.transcript;
  EXPECT_FALSE(Has(kept.transcript, kReady));
  EXPECT_EQ(dir.Read("t.csv"), "keep");

  // Esc before the first record, then Yes: the header alone is written.
  ReplayResult stopped = RunReplay(
      dir.path(), Menu(kOpenDbase) + File("t.dbf") + kExport + Yes() + Keys("<Esc>") + Yes());
  EXPECT_TRUE(Has(stopped.transcript,
                  "box \"CHECK\" \"You want STOP converting?\" 0x04 -> yes\nbeep 48\n"
                  "box \"CHECK\" \"Converting stopped! 0 Records in " +
                      (dir.path() / "t.csv").string() + "!\" 0x30 -> ok\n"))
      << stopped.transcript;
  EXPECT_FALSE(Has(stopped.transcript, kReady));
  // The old "keep" is gone: the file was replaced and got its header before Esc was obeyed.
  EXPECT_EQ(dir.Read("t.csv"), "ITEM\r\n");
}

// Another program cuts the data file to 1200 bytes as the CSV file is created: the records
// read before stay, none is made up for the rest (no endless empty rows), and the export ends
// with the box of a short file.
TEST(CsvExport, AFileThatShrinksWhileItIsReadEndsTheExport) {
  constexpr int kPlanned = 10000;  // 100,000 bytes: more than is read at once
  std::string data;
  for (int n = 1; n <= kPlanned; ++n) {
    char record[16];
    // "REC 0001" with CR LF is 10 bytes, the length the checks below divide by. Number 10000 takes
    // 11, which does not disturb them, as the export must end before it.
    std::snprintf(record, sizeof record, "REC %04d\r\n", n);
    data += record;
  }
  // The same file is read once with a fixed length and once by line ends, as both ways must notice
  // the early end.
  for (const std::string& open :
       {Menu(kOpenDataFile) + File("d.txt"),
        Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("d.txt")}) {
    SCOPED_TRACE(open);
    TempDir dir;
    dir.InstallTables();
    dir.Write("d.txt", data);
    ReplayResult run = RunReplay(
        dir.path(), open + kExport, ShrinkWhenCreated(dir.path() / "d.txt", 1200, "dc.csv"));
    EXPECT_EQ(run.status, 0) << run.diagnostics;
    const std::string csv = dir.Read("dc.csv");
    const auto written = static_cast<int>(csv.size() / 10);
    // If every record arrived, the file was not cut in time and the checks below would prove
    // nothing.
    ASSERT_LT(written, kPlanned);
    // The values need no quotes and there is no header, so the CSV rows are the same bytes as the
    // records, and the output must be a prefix of the input.
    EXPECT_EQ(csv, data.substr(0, csv.size()));
    EXPECT_EQ(csv.size() % 10, 0u) << "a record cut by the end is no record";
    EXPECT_TRUE(Has(run.transcript,
                    "box \"ERROR\" \"Data file ends early: " + std::to_string(written) + " of " +
                        std::to_string(kPlanned) + " Records found!\""))
        << run.transcript;
    EXPECT_FALSE(Has(run.transcript, kReady));
  }
}

}  // namespace
