// The names of the files written from a table or a data file: beside it, in its folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase_builder.h"
#include "replay_harness.h"
#include "test_steps.h"

namespace {

// The folder of every case, so that a cut reaching into it shows.
constexpr char kFolder[] = "deep/er/";

TEST(DerivedNames, DbaseTableOutputStaysInItsFolder) {
  const struct {
    const char* name;
    const char* output;
  } cases[] = {
      {"CUST.DBF", "CUST.dat"},  // the dot and extension go
      {"AB.DB", "A.dat"},        // four characters go, whatever they are
      {"ab", "ab.dat"},          // too short to lose any
      {"a", "a.dat"},
      {"x.y", "x.y.dat"},
      {".dbf", ".dbf.dat"},  // nothing would be left
      {"Größe", "G.dat"},    // characters go, not bytes
  };
  const std::vector<TestField> fields = {{"NAME", 'C', 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    InstallCustomerTable(dir);
    dir.Write(kFolder + std::string(c.name),
              Dbase3Table(fields, {TestRecord(' ', fields, {"Ann"})}));
    // The CSV export is named as the .dat is, with ".csv".
    ReplayResult run =
        RunReplay(dir.path(),
                  Menu(kOpenDbase) + File(kFolder + std::string(c.name)) + Menu(kConvertDbase) +
                      Yes() + Menu(kOpenDbase) + File(c.name) + Menu(kExportCsv) + Yes());
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(dir.Read(kFolder + std::string(c.output)), "Ann \r\n");
    std::string csv = kFolder + std::string(c.output);
    EXPECT_EQ(dir.Read(csv.replace(csv.size() - 4, 4, ".csv")), "NAME\r\nAnn\r\n");
  }
}

// A dot name is an ordinary file: its overwriting is asked about.
TEST(DerivedNames, ExistingDotNamedOutputIsAskedAbout) {
  const std::vector<TestField> fields = {{"NAME", 'C', 4}};
  TempDir dir;
  InstallCustomerTable(dir);
  dir.Write(".orders.dbf", Dbase3Table(fields, {TestRecord(' ', fields, {"Ann"})}));
  dir.Write(".orders.dat", "old");
  ReplayResult run = RunReplay(
      dir.path(), Menu(kOpenDbase) + File(".orders.dbf") + Menu(kConvertDbase) + Yes() + No());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_NE(run.transcript.find("\"File already exists! Overwrite?\" 0x04 -> no"),
            std::string::npos);
  EXPECT_EQ(dir.Read(".orders.dat"), "old");
}

// The converted file, its split files, the structure file and the sample file.
TEST(DerivedNames, DataFileOutputsStayInItsFolder) {
  const struct {
    const char* name;
    const char* stem;
    const char* converted;
    const char* split;  // without its number and ".dat"
  } cases[] = {
      // more than 11 characters lose the second; split names of more than 10 too
      {"CUSTOMER.DAT", "CSTOMER", "CSTOMERc.dat", "CTOMERc"},
      {"CUSTOME.DAT", "CUSTOME", "CUSTOMEc.dat", "CSTOMEc"},  // 11 keep them; 12 do not
      {"CUSTOM.DAT", "CUSTOM", "CUSTOMc.dat", "CSTOMc"},      // an output of 11 loses its second
      {"CUSTO.DAT", "CUSTO", "CUSTOc.dat", "CUSTOc"},         // one of 10 keeps it
      {"README", "RE", "REc.dat", "REc"},
      {"ab", "ab", "abc.dat", "abc"},
      {"a", "a", "ac.dat", "ac"},
      {"x.y", "x.y", "x.yc.dat", "x.yc"},
      {".dat", ".dat", ".datc.dat", ".datc"},  // nothing would be left
      // UTF-8 names are cut by characters, not bytes; ΩΩΩΩΩΩ.txt has 10 characters in 16 bytes
      {"Größe", "G", "Gc.dat", "Gc"},
      {"ΩΩΩΩΩΩ.txt", "ΩΩΩΩΩΩ", "ΩΩΩΩΩΩc.dat", "ΩΩΩΩΩc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    InstallCustomerTable(dir);
    const std::string folder = kFolder;
    dir.Write(folder + c.name, "a;b\r\nc;d\r\n");
    // The second dialog starts in the folder of the first choice.
    auto open = [](const std::string& path) {
      return Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File(path);
    };
    ReplayResult run = RunReplay(
        dir.path(),
        open(folder + c.name) + Menu(kMakeFix) + Yes() + Yes() + Line(";") + No() + Yes() +  // .str
            Menu(kSample) + Yes() + Yes() + Line("1") +                                      // .spl
            Menu(kConvertDataFile) + Yes() +  // c.dat
            open(c.name) + Menu(kSplitFile) + Yes() + Line("1") + Menu(kConvertDataFile) + Yes() +
            Yes() + open(c.name) + Menu(kExportCsv) + Yes());  // c.csv
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    const std::string stem = folder + c.stem;
    EXPECT_TRUE(dir.Exists(stem + ".str"));
    EXPECT_TRUE(dir.Exists(stem + ".spl"));
    EXPECT_TRUE(dir.Exists(folder + c.converted));
    std::string csv = folder + c.converted;
    EXPECT_EQ(dir.Read(csv.replace(csv.size() - 4, 4, ".csv")), "a;b\r\nc;d\r\n");
    EXPECT_TRUE(dir.Exists(folder + c.split + "1.dat"));
    EXPECT_TRUE(dir.Exists(folder + c.split + "2.dat"));
  }
}

}  // namespace
