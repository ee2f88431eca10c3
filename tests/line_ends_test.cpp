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

std::string WithLineEnds(const std::string& text, const std::string& eol) {
  std::string out;
  for (char c : text) c == kEol ? out += eol : out += c;
  return out;
}

// 16 records "R001,abc" to "R016,abc", each ended by `kEol`.
std::string FixedRecords() {
  std::string bytes;
  for (int n = 1; n <= 16; ++n) {
    char record[16];
    std::snprintf(record, sizeof record, "R%03d,abc", n);
    bytes += record + std::string(1, kEol);
  }
  return bytes;
}

const std::string kOpen = Menu(kOpenDataFile) + File("data.dat");
const std::string kOpenVariable =
    Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("data.dat");
const std::string kSearch = Menu(kMakeFix) + Yes() + Yes() + Line(";") + No() + Yes();
const std::string kConvert = Menu(kConvertDataFile) + Yes();
constexpr char kExportCsv[] = "menu File/Convert/csv (UTF-8)\nyes\n";

struct Road {
  const char* name;
  std::string data;  // data.dat
  std::string script;
  std::vector<std::pair<size_t, std::string>> rows;  // rows of the last screen
  std::string file;                                  // an output file, when not empty
  std::string expected;                              // its bytes; "{size}" is the data file's size
};

TEST(LineEnds, UnixFilesTakeEveryRoadAsDosFilesDo) {
  const std::string csv = std::string("dddd;e;ff") + kEol + "a;bb;ccc" + kEol + "x;y;z;w" + kEol;
  const std::string str = std::string("File Name        :  x.dat") + kEol +
                          "Number of Records:  3" + kEol + "Size of File     :  30" + kEol +
                          "Length Record    :  9" + kEol + "Field #  1:    4" + kEol +
                          "Field #  2:    5" + kEol;
  const Road roads[] = {
      {"a page: one record a row",
       FixedRecords(),
       kOpen + Show(),
       {{1, "RecNum: 1; Position in File: 0"}, {2, ""}, {3, "R001,abc"}, {17, "R015,abc"}},
       "",
       ""},
      {"Position: a ruler over the data",
       FixedRecords(),
       kOpen + Menu(kPosition) + Show(),
       {{4, "12345678"}, {5, "R016,abc"}, {6, ""}},
       "",
       ""},
      {"InfoStruc: the record length without its line end",
       FixedRecords(),
       kOpen + Menu(kInfoStruc) + Show(),
       {{5, "Record Length:      8"}, {6, "Record Amount:      16"}},
       "",
       ""},
      {"Append_RuNo takes off the line end and adds CR LF",
       FixedRecords(),
       kOpen + Menu(kAppendRunNo) + Yes() + Yes() + kConvert,
       {},
       "datac.dat",
       "R001,abc0000001\r\nR002,abc0000002\r\n"},
      {"a suffix replaces the line end",
       FixedRecords(),
       kOpen + Menu(kSuffix) + Yes() + Line("<<") + kConvert,
       {},
       "datac.dat",
       "R001,abc<<\r\nR002,abc<<\r\n"},
      {"a translation keeps the record's own line end",
       FixedRecords(),
       kOpen + Menu(kCustomer) + kConvert,
       {},
       "datac.dat",
       std::string("R001,abc") + kEol + "R002,abc" + kEol},
      {"a sample keeps the record's own line end",
       FixedRecords(),
       kOpen + Menu(kSample) + Yes() + Yes() + Line("2"),
       {},
       "data.spl",
       std::string("R016,abc") + kEol + "R016,abc" + kEol},
      {"the line scan counts lines",
       csv,
       kOpenVariable + Ok() + Ok() + Show(),
       {{3, "dddd;e;ff"}, {4, "a;bb;ccc"}, {5, "x;y;z;w"}, {6, ""}},
       "",
       ""},
      {"the structure search and its error log",
       csv,
       kOpenVariable + Menu(kErrorLog) + Yes() + kSearch,
       {},
       "Error.log",
       "File Name        :  {path}\r\n"
       "--------------------------------------------------------\r\n"
       "Find Field_Amount:   4 RecNo: 3\r\n"
       "x;y;z;w\r\n"
       "----------------------------------------\r\n"
       "Number of Records:  3\r\nSize of File     :  {size}\r\nLength Record    :  13\r\n"
       "max. FieldCount  :  4\r\nWrong Records    :  1\r\n"},
      {"Make_Fix after the search",
       csv,
       kOpenVariable + kSearch + kConvert,
       {},
       "datac.dat",
       "dddde  ff    \r\na   bb ccc   \r\n"},
      {"the CSV export of fixed records leaves out the line end alone",
       FixedRecords(),
       kOpen + kExportCsv,
       {},
       "datac.csv",
       "\"R001,abc\"\r\n\"R002,abc\"\r\n"},
      {"the CSV export after Make_Fix",
       csv,
       kOpenVariable + kSearch + kExportCsv,
       {},
       "datac.csv",
       "dddd,e,ff\r\na,bb,ccc\r\nx,y,z,w\r\n"},
      {"a structure file loads its lines",
       str,
       Menu(kOpenStructure) + File("data.dat") + Ok() + Show(),
       {{1, "File Name        :  x.dat"}, {6, "Field #  2:    5"}, {7, ""}},
       "",
       ""},
      {"a structure file prints its lines",
       str,
       Menu(kOpenStructure) + File("data.dat") + Menu(kPrintStruc),
       {},
       "print.txt",
       " \r\n\r\nFile Name        :  x.dat\r\nNumber of Records:  3\r\nSize of File     :  30\r\n"
       "Length Record    :  9\r\nField #  1:    4\r\nField #  2:    5\r\n\f\r\n"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::vector<std::string> boxes[2];
    int i = 0;
    for (const std::string eol : {"\r\n", "\n"}) {
      SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
      TempDir dir;
      dir.InstallTables();
      std::string data = WithLineEnds(road.data, eol);
      dir.Write("data.dat", data);
      Replayed run = ReplayAndRead(dir, road.script, {{"TESSARO_PRINTER", "print.txt"}});
      ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
      for (const auto& [row, text] : road.rows) {
        EXPECT_EQ(run.Last().Row(row), text) << "row " << row;
      }
      if (!road.file.empty()) {
        std::string expected = WithLineEnds(road.expected, eol);
        if (size_t at = expected.find("{size}"); at != std::string::npos) {
          expected.replace(at, 6, std::to_string(data.size()));
        }
        if (size_t at = expected.find("{path}"); at != std::string::npos) {
          expected.replace(at, 6, (fs::canonical(dir.path()) / "data.dat").string());
        }
        std::string written = dir.Read(road.file);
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
  dir.Write("data.dat", "abc\r\nd\nef\r\nghi\r\n");
  Replayed run = ReplayAndRead(dir, kOpenVariable + Menu(kInfoStruc) + Show());
  ASSERT_EQ(run.result.status, 0) << run.result.diagnostics;
  EXPECT_EQ(run.Last().Row(6), "Record Amount:      3");
}

}  // namespace
