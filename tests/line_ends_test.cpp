// Line ends: the same records with CR LF and with LF alone take every road alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "replay_harness.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// Stands for the input's own line end in the expected texts: CR LF or LF.
constexpr char kEol = '\x01';

// Copies every byte other than `kEol` as it is, so a "\r\n" written out in an expected text stays
// CR LF in both runs. With `eol` "\n", "a" + `kEol` + "b\r\n" becomes "a\nb\r\n".
std::string WithLineEnds(const std::string& text, const std::string& eol) {
  std::string out;
  for (char c : text) c == kEol ? out += eol : out += c;
  return out;
}

// 16 records "R001,abc" to "R016,abc", each ended by `kEol`.
std::string FixedRecords() {
  // "%03d" pads the number, so each record has 8 characters before its line end: 16 records make
  // 160 bytes with CR LF and 144 with LF. The 16-byte array holds the 8 characters and the
  // terminating NUL.
  std::string bytes;
  for (int n = 1; n <= 16; ++n) {
    char record[16];
    std::snprintf(record, sizeof record, "R%03d,abc", n);
    bytes += record + std::string(1, kEol);
  }
  return bytes;
}

const std::string kOpen = Menu(kOpenDataFile) + File("data.dat");
// The record length is set to variable before the file is opened; the roads over `csv` start with
// this, since its lines differ in length.
const std::string kOpenVariable =
    Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.dat");
// Goes after `kOpenVariable`; the typed ";" is the separator of the `csv` text.
const std::string kSearch = Menu(kMakeFix) + Yes() + Yes() + Line(";") + No() + Yes();
const std::string kConvert = Menu(kConvertDataFile) + Yes();
constexpr char kExportCsv[] = "menu File/Convert/csv (UTF-8)\nyes\n";

// One script over one data file, with what it must leave behind. Empty `rows` skip the screen
// check and an empty `file` skips the file check. Designated initialisers must follow the order of
// these fields.
struct Road {
  const char* name;
  std::string data;  // data.dat
  std::string script;
  std::vector<std::pair<size_t, std::string>> rows;  // rows of the last screen
  std::string file;                                  // an output file, when not empty
  std::string expected;                              // its bytes; "{size}" is the data file's size
};

// Each road runs twice, with CR LF and then with LF in data.dat. Both runs must give the same
// screen rows and the same message boxes, and output bytes that differ only where the expected
// text holds `kEol`, "{size}" or "{path}".
TEST(LineEnds, UnixFilesTakeEveryRoadAsDosFilesDo) {
  // The first two lines have three fields and the last has four, which is why the search logs
  // record 3 as wrong. In the fixed form the second field starts at offset 4 and the third at
  // offset 7, in rows of 13 characters.
  const std::string csv = std::string("dddd;e;ff") + kEol + "a;bb;ccc" + kEol + "x;y;z;w" + kEol;
  const std::string str = std::string("File Name        :  x.dat") + kEol +
                          "Number of Records:  3" + kEol + "Size of File     :  30" + kEol +
                          "Length Record    :  9" + kEol + "Field #  1:    4" + kEol +
                          "Field #  2:    5" + kEol;
  // An expected text with "\r\n" says that the output has CR LF whatever the input had, as with a
  // suffix or an export; one with `kEol` says that the input's own line end is carried over, as
  // with a translation or a sample.
  const Road roads[] = {
      {.name = "a page: one record a row",
       .data = FixedRecords(),
       .script = kOpen + Show(),
       .rows = {{1, "RecNum: 1; Position in File: 0"}, {2, ""}, {3, "R001,abc"}, {17, "R015,abc"}},
       .file = "",
       .expected = ""},
      {.name = "Position: a ruler over the data",
       .data = FixedRecords(),
       .script = kOpen + Menu(kPosition) + Show(),
       .rows = {{4, "12345678"}, {5, "R016,abc"}, {6, ""}},
       .file = "",
       .expected = ""},
      {.name = "InfoStruc: the record length without its line end",
       .data = FixedRecords(),
       .script = kOpen + Menu(kInfoStruc) + Show(),
       .rows = {{5, "Record Length:      8"}, {6, "Record Amount:      16"}},
       .file = "",
       .expected = ""},
      {.name = "Append_RuNo takes off the line end and adds CR LF",
       .data = FixedRecords(),
       .script = kOpen + Menu(kAppendRunNo) + Yes() + Yes() + kConvert,
       .file = "datac.dat",
       .expected = "R001,abc0000001\r\nR002,abc0000002\r\n"},
      {.name = "a suffix replaces the line end",
       .data = FixedRecords(),
       .script = kOpen + Menu(kSuffix) + Yes() + Line("<<") + kConvert,
       .file = "datac.dat",
       .expected = "R001,abc<<\r\nR002,abc<<\r\n"},
      {.name = "a translation keeps the record's own line end",
       .data = FixedRecords(),
       .script = kOpen + Menu(kCustomer) + kConvert,
       .file = "datac.dat",
       .expected = std::string("R001,abc") + kEol + "R002,abc" + kEol},
      {.name = "a sample keeps the record's own line end",
       .data = FixedRecords(),
       .script = kOpen + Menu(kSample) + Yes() + Yes() + Line("2"),
       .file = "data.spl",
       .expected = std::string("R016,abc") + kEol + "R016,abc" + kEol},
      {.name = "the line scan counts lines",
       .data = csv,
       .script = kOpenVariable + Ok() + Ok() + Show(),
       .rows = {{3, "dddd;e;ff"}, {4, "a;bb;ccc"}, {5, "x;y;z;w"}, {6, ""}},
       .file = "",
       .expected = ""},
      {.name = "the structure search and its error log",
       .data = csv,
       .script = kOpenVariable + Menu(kErrorLog) + Yes() + kSearch,
       .file = "Error.log",
       .expected =
           "File Name        :  {path}\r\n"
           "--------------------------------------------------------\r\n"
           "Find Field_Amount:   4 RecNo: 3\r\n"
           "x;y;z;w\r\n"
           "----------------------------------------\r\n"
           "Number of Records:  3\r\nSize of File     :  {size}\r\nLength Record    :  13\r\n"
           "max. FieldCount  :  4\r\nWrong Records    :  1\r\n"},
      {.name = "Make_Fix after the search",
       .data = csv,
       .script = kOpenVariable + kSearch + kConvert,
       .file = "datac.dat",
       .expected = "dddde  ff    \r\na   bb ccc   \r\n"},
      {.name = "the CSV export of fixed records leaves out the line end alone",
       .data = FixedRecords(),
       .script = kOpen + kExportCsv,
       .file = "datac.csv",
       .expected = "\"R001,abc\"\r\n\"R002,abc\"\r\n"},
      {.name = "the CSV export after Make_Fix",
       .data = csv,
       .script = kOpenVariable + kSearch + kExportCsv,
       .file = "datac.csv",
       .expected = "dddd,e,ff\r\na,bb,ccc\r\nx,y,z,w\r\n"},
      {.name = "a structure file loads its lines",
       .data = str,
       .script = Menu(kOpenStructure) + File("data.dat") + Ok() + Show(),
       .rows = {{1, "File Name        :  x.dat"}, {6, "Field #  2:    5"}, {7, ""}},
       .file = "",
       .expected = ""},
      {.name = "a structure file prints its lines",
       .data = str,
       .script = Menu(kOpenStructure) + File("data.dat") + Menu(kPrintStruc),
       .file = "print.txt",
       .expected = " \r\n\r\nFile Name        :  x.dat\r\nNumber of Records:  3\r\nSize of File    "
                   " :  30\r\n"
                   "Length Record    :  9\r\nField #  1:    4\r\nField #  2:    5\r\n\f\r\n"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // Slot 0 takes the boxes of the CR LF run and slot 1 those of the LF run, to be compared once
    // both are done.
    std::vector<std::string> boxes[2];
    int i = 0;
    // The list holds `const char*`; making each a `std::string` lets `eol == "\n"` compare the
    // text and not the pointers.
    for (const std::string eol : {"\r\n", "\n"}) {
      SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
      // A new directory for each run, so that an output file of the CR LF run cannot pass for one
      // of the LF run.
      TempDir dir;
      dir.InstallTables();
      std::string data = WithLineEnds(road.data, eol);
      dir.Write("data.dat", data);
      // The printer variable sends print jobs to print.txt, where the printing road reads them
      // back as its output file.
      Replayed run = ReplayAndRead(dir, road.script, {{"TESSARO_PRINTER", "print.txt"}});
      // A failed assertion leaves the whole test, so the later roads do not run either.
      ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
      for (const auto& [row, text] : road.rows) {
        EXPECT_EQ(run.Last().Row(row), text) << "row " << row;
      }
      if (!road.file.empty()) {
        std::string expected = WithLineEnds(road.expected, eol);
        // Taken from the data after its line ends are in: the `csv` text has 24 characters in 3
        // lines, so "{size}" becomes 30 with CR LF and 27 with LF. Both placeholders are 6
        // characters long, and one occurrence of each is replaced.
        if (size_t at = expected.find("{size}"); at != std::string::npos) {
          expected.replace(at, 6, std::to_string(data.size()));
        }
        if (size_t at = expected.find("{path}"); at != std::string::npos) {
          // The log holds the path with symbolic links resolved, so the expected one is made
          // canonical too.
          expected.replace(at, 6, (fs::canonical(dir.path()) / "data.dat").string());
        }
        std::string written = dir.Read(road.file);
        // Only the beginning is compared, which lets the roads over fixed records list two of
        // their sixteen.
        EXPECT_EQ(written.substr(0, expected.size()), expected);
      }
      boxes[i++] = run.boxes;
    }
    EXPECT_EQ(boxes[0], boxes[1]);
  }
}

// The first line end decides: a DOS file keeps a later bare LF as data of its line.
TEST(LineEnds, BareLineFeedInsideADosLineIsData) {
  TempDir dir;
  dir.InstallTables();
  // CR LF comes first, so the records are "abc", "d\nef" and "ghi". Were the bare LF a line end as
  // well, the count would be 4.
  dir.Write("data.dat", "abc\r\nd\nef\r\nghi\r\n");
  Replayed run = ReplayAndRead(dir, kOpenVariable + Menu(kInfoStruc) + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_EQ(run.Last().Row(6), "Record Amount:      3");
}

}  // namespace
