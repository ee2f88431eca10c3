// Where the .con tables are found: the start-up directory, then the user's folder.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "con_table.h"
#include "replay_harness.h"
#include "test_steps.h"

namespace {

constexpr char kStartUpBox[] = "Working directory isn`t correct! ";

// A customer table that maps "A" to `a`, every other byte to itself.
std::string CustomerTable(char a) {
  return ConTable([a](int i) { return i == 'A' ? a : i; });
}

// Converts work/data.dat through the customer table into work/datac.dat.
const std::string kConvertCustomer =
    Menu(kCustomer) + Menu(kOpenDataFile) + File("work/data.dat") + Menu(kConvertDataFile) + Yes();

TEST(DataFolders, TablesAreLookedUpInTheStartUpDirectoryThenTheUserFolder) {
  struct Case {
    const char* name;
    const char* startTable;   // customer.con of the start-up directory, "" for none
    const char* configTable;  // customer.con of $XDG_CONFIG_HOME/tessaro, "" for none
    bool startUpBox;
    std::string converted;
  };
  const Case cases[] = {
      {"the start-up directory's table wins", "Y", "Z", false, "YBC\r\n"},
      {"the user folder's table", "", "Z", false, "ZBC\r\n"},
      {"no table anywhere", "", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("work/data.dat", "ABC\r\n");
    if (*c.startTable) dir.Write("customer.con", CustomerTable(*c.startTable));
    if (*c.configTable) dir.Write("config/tessaro/customer.con", CustomerTable(*c.configTable));
    ReplayResult run = RunReplay(
        dir.path(), kConvertCustomer, {{"XDG_CONFIG_HOME", (dir.path() / "config").string()}});
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(run.transcript.find(kStartUpBox) != std::string::npos, c.startUpBox);
    EXPECT_EQ(dir.Exists("work/datac.dat") ? dir.Read("work/datac.dat") : "", c.converted);
  }
}

// Without $XDG_CONFIG_HOME the user folder is ~/.config/tessaro; a relative one is ignored.
TEST(DataFolders, UserFolderDefaultsToTheHomeConfigFolder) {
  for (const char* config : {"", "relative"}) {
    SCOPED_TRACE(config);
    TempDir dir;
    dir.Write("work/data.dat", "ABC\r\n");
    dir.Write("home/.config/tessaro/customer.con", CustomerTable('H'));
    ReplayResult run =
        RunReplay(dir.path(),
                  kConvertCustomer,
                  {{"XDG_CONFIG_HOME", config}, {"HOME", (dir.path() / "home").string()}});
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(run.transcript.find(kStartUpBox), std::string::npos);
    EXPECT_EQ(dir.Read("work/datac.dat"), "HBC\r\n");
  }
}

}  // namespace
