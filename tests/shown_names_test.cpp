// File names are UTF-8 on disk; the console, the printout and the files written for a person
// show them in Windows-1252.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbase_builder.h"
#include "replay_harness.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

TEST(ShownNames, DbaseTableNameOnTheScreensAndInThePrintout) {
  const std::vector<TestField> fields = {{"NAME", 'C', 4}};
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("M\xC3\xBCller.dbf", Dbase3Table(fields, {TestRecord(' ', fields, {"Ann"})}));
  const std::string folder = fs::canonical(dir.path()).string();
  ReplayResult run =
      RunReplay(dir.path(),
                Menu(kOpenDbase) + File("M\xC3\xBCller.dbf") + Menu(kInfoStruc) + Show() +
                    Menu(kPrintStruc) + Menu(kConvertDbase) + Yes() + Show(),
                {{"TESSARO_PRINTER", "job.prn"}});
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  // The transcript is UTF-8: the name reads as it does on disk, not as its UTF-8 bytes.
  EXPECT_TRUE(Has(run.transcript, "|File Name: " + folder + "/M\xC3\xBCller.dbf\n"))
      << run.transcript;
  EXPECT_TRUE(Has(run.transcript, "|    Create File: " + folder + "/M\xC3\xBCller.dat\n"));
  EXPECT_TRUE(Has(dir.Read("job.prn"), "File Name        :  " + folder + "/M\xFCller.dbf\r\n"));
  EXPECT_EQ(dir.Read("M\xC3\xBCller.dat"), "Ann \r\n");
}

// The CSV export's progress and the box of a stopped run name the output as the console
// shows names.
TEST(ShownNames, DataFileOutputOnTheScreenAndInTheBoxes) {
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write("M\xC3\xBCller.txt", "one\r\ntwo\r\nsix\r\n");
  const std::string open = Menu(kOpenDataFile) + File("M\xC3\xBCller.txt");
  ReplayResult run =
      RunReplay(dir.path(),
                open + Menu(kExportCsv) + Yes() + Show() + open + Menu(kAppendRunNo) + Yes() +
                    Yes() + Menu(kConvertDataFile) + Yes() + Polls(2) + Keys("<Esc>") + Yes());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_TRUE(Has(run.transcript, "|    Create File: M\xC3\xBCllerc.csv\n")) << run.transcript;
  EXPECT_TRUE(Has(run.transcript, "\"Converting stopped! 2 Records in M\xC3\xBCllerc.dat!\""))
      << run.transcript;
  EXPECT_EQ(dir.Read("M\xC3\xBCllerc.csv"), "one\r\ntwo\r\nsix\r\n");
}

// A character that Windows-1252 lacks shows as "?", in the structure file's "File Name" line
// and the error log too.
TEST(ShownNames, MissingCharactersShowAsQuestionMarks) {
  TempDir dir;
  InstallCustomerTable(dir);
  const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC.txt";  // 日本.txt
  dir.Write(name, "a;b\r\nc;d;e\r\n");
  const std::string folder = fs::canonical(dir.path()).string();
  ReplayResult run = RunReplay(dir.path(),
                               Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File(name) +
                                   Menu(kErrorLog) + Yes() + Menu(kMakeFix) + Yes() + Yes() +
                                   Line(";") + No() + Yes() + Menu(kInfoStruc) + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  const std::string shown = folder + "/??.txt";
  EXPECT_TRUE(Has(run.transcript, "|File Name :         " + shown + "\n")) << run.transcript;
  EXPECT_EQ(
      dir.Read("\xE6\x97\xA5\xE6\x9C\xAC.str").rfind("File Name        :  " + shown + "\r\n", 0),
      0u);
  EXPECT_EQ(dir.Read("Error.log").rfind("File Name        :  " + shown + "\r\n", 0), 0u);
}

}  // namespace
