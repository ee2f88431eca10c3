// Scripts run over input files named on the command line: menu names, the `input` action,
// batches of runs in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/menu_names.h"
#include "replay_harness.h"
#include "session/menu_table.h"
#include "test_steps.h"

namespace fs = std::filesystem;

namespace {

// Fixed records with CR LF, converted with running numbers: every step by its menu name.
constexpr char kRoad[] =
    "# 105\n"
    "menu File/Open/DAT_FILE *.*\n"
    "input\n"
    "menu option/APPEND_runo\n"
    "yes\n"
    "yes\n"
    "menu File/Convert/datfile\n"
    "yes\n";

constexpr char kRecords[] = "AAAA\r\nBBBB\r\n";
constexpr char kNumbered[] = "AAAA0000001\r\nBBBB0000002\r\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The listing is what a user reads to write names; the lookup must take each name back to
// its number, also written in other case and with other runs of blanks.
TEST(MenuNames, EveryItemIsFoundByItsListedName) {
  TempDir dir;
  ReplayResult listing = RunReplayCommand(dir.path(), {"--commands"});
  ASSERT_EQ(listing.status, 0);
  std::vector<std::string> lines = Lines(listing.transcript);
  EXPECT_EQ(lines.size(), MenuCommandNames(MenuBar()).size());
  EXPECT_EQ(lines.front(), "400 File/Filetyp/Original");
  for (const char* expected : {"403 File/Filetyp/EBCDIC",
                               "404 File/Filetyp/Fix_ RecLength",
                               "105 File/Open/DAT_FILE *.*",
                               "111 File/Convert/datfile",
                               "202 Option/Translate/EBCTOASC",
                               "506 Option/Insert_Fix/Suffix",
                               "110 Goto"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  for (const std::string& line : lines) {
    int command = std::stoi(line);
    std::string name = line.substr(line.find(' ') + 1);
    EXPECT_EQ(FindMenuCommand(MenuBar(), name), command) << line;
    std::string shouted = name;
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t blank = shouted.find(' ');
    if (blank != std::string::npos) shouted.insert(blank, "   ");
    EXPECT_EQ(FindMenuCommand(MenuBar(), "  " + shouted + " "), command) << shouted;
  }
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    dir.InstallTables();
    dir.Write("road.tss", kRoad);
  }
  TempDir dir;
};

TEST_F(InputTest, AnswersTheFileDialogAndStartsWhereItWasStarted) {
  dir.Write("data/a.dat", kRecords);
  ReplayResult run = RunReplayCommand(dir.path(), {"road.tss", "data/a.dat"});
  EXPECT_EQ(run.status, 0) << run.diagnostics;
  std::string chosen = fs::canonical(dir.path() / "data/a.dat").string();
  EXPECT_EQ(run.transcript.rfind("choose -> " + chosen + "\n", 0), 0u) << run.transcript;
  EXPECT_EQ(dir.Read("data/ac.dat"), kNumbered);

  // --dir names the start-up directory: one without the tables fails the start-up check.
  dir.Write("bare/notes.txt", "");
  ReplayResult bare = RunReplayCommand(dir.path(), {"road.tss", "data/a.dat", "--dir", "bare"});
  EXPECT_NE(bare.transcript.find("Working directory isn`t correct!"), std::string::npos);
}

TEST_F(InputTest, WithoutAnInputFileIsAScriptError) {
  ReplayResult run = RunReplayCommand(dir.path(), {"road.tss"});
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.diagnostics, "script line 3: input needs an input file on the command line\n");
  EXPECT_EQ(run.transcript, "");

  dir.Write("wrong.tss", Menu(kAbout) + "menu File/Convert/dbf\n");
  ReplayResult unknown = RunReplayCommand(dir.path(), {"wrong.tss"});
  EXPECT_EQ(unknown.status, 64);
  EXPECT_EQ(unknown.diagnostics, "script line 2: no menu item is named \"File/Convert/dbf\"\n");
}

// Five inputs that convert and one without a line feed, whose record length the script never
// types: the run waits for it and fails with the script's status.
TEST_F(InputTest, BatchRunsEveryInputAndCountsTheFailures) {
  std::vector<std::string> arguments{"road.tss", "--jobs", "2"};
  const std::vector<std::string> good = {"a", "b", "c", "d", "e"};
  for (const std::string& name : good) {
    dir.Write(name + ".dat", kRecords);
    arguments.push_back(name + ".dat");
  }
  dir.Write("nolf.dat", "AAAABBBB");
  arguments.push_back("nolf.dat");

  ReplayResult batch = RunReplayCommand(dir.path(), arguments);
  EXPECT_EQ(batch.status, 64);
  std::vector<std::string> lines = Lines(batch.transcript);
  ASSERT_EQ(lines.size(), 7u) << batch.transcript;
  EXPECT_EQ(lines.back(), "5 passed, 1 failed");
  std::sort(lines.begin(), lines.end() - 1);
  for (size_t i = 0; i < good.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(good[i] + ".dat: exit 0, ", 0), 0u) << lines[i];
    EXPECT_EQ(dir.Read(good[i] + "c.dat"), kNumbered);
    std::string transcript = dir.Read(good[i] + ".dat.transcript");
    EXPECT_EQ(transcript.substr(transcript.size() - 7), "exit 0\n");
  }
  EXPECT_EQ(lines[5].rfind("nolf.dat: exit 64, ", 0), 0u) << lines[5];
  EXPECT_EQ(batch.diagnostics,
            "nolf.dat: script line 5: the program waits for a typed line, not \"yes\"\n");
  EXPECT_TRUE(dir.Exists("nolf.dat.transcript"));
  EXPECT_FALSE(dir.Exists("nolfc.dat"));
}

// Each run starts in its input's folder, which holds no tables: the start-up check and the
// translation find them in the user's folder, as a run of tessaro there would.
TEST(Batch, InputsInAFolderWithoutTablesFindThoseOfTheUserFolder) {
  TempDir dir;
  dir.InstallTables("config/tessaro");
  dir.Write("road.tss",
            "menu File/Filetyp/EBCDIC\n" + Menu(kOpenDataFile) + "input\n" + Line("2") +
                "menu Option/Translate/EBCTOASC\nmenu File/Convert/datfile\n" + Yes());
  std::vector<std::string> arguments{"road.tss", "--jobs", "2"};
  for (const char* name : {"in/a.ebc", "in/b.ebc", "in/c.ebc"}) {
    dir.Write(name, "\xC1\xC2");
    arguments.push_back(name);
  }
  ReplayResult batch = RunReplayCommand(
      dir.path(), arguments, {{"XDG_CONFIG_HOME", (dir.path() / "config").string()}});
  EXPECT_EQ(batch.status, 0) << batch.diagnostics;
  EXPECT_EQ(Lines(batch.transcript).back(), "3 passed, 0 failed");
  for (const char* name : {"a", "b", "c"}) {
    SCOPED_TRACE(name);
    std::string transcript = dir.Read("in/" + std::string(name) + ".ebc.transcript");
    EXPECT_EQ(transcript.find("isn`t correct"), std::string::npos) << transcript;
    EXPECT_EQ(dir.Read("in/" + std::string(name) + "c.dat"), "AB\r\n");
  }
}

TEST_F(InputTest, BatchTranscriptsGoToTheirFolder) {
  dir.Write("in/a.dat", kRecords);
  dir.Write("in/b.dat", kRecords);
  ReplayResult batch = RunReplayCommand(
      dir.path(), {"--transcripts", "out", "--dir", ".", "road.tss", "in/a.dat", "in/b.dat"});
  EXPECT_EQ(batch.status, 0) << batch.diagnostics;
  EXPECT_EQ(Lines(batch.transcript).back(), "2 passed, 0 failed");
  EXPECT_EQ(dir.Read("in/ac.dat"), kNumbered);
  EXPECT_TRUE(dir.Exists("out/a.dat.transcript"));
  EXPECT_TRUE(dir.Exists("out/b.dat.transcript"));
  EXPECT_FALSE(dir.Exists("in/a.dat.transcript"));
}

}  // namespace
