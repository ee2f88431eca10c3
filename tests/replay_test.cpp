// The replay contract: invocation, script errors and their line numbers, the rules of `menu`,
// `ok`, `show`, `close`, `polls` and `keys`, and the quoting of the transcript.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "replay_harness.h"
#include "test_steps.h"

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() { dir.Write("customer.con", ""); }
  ReplayResult Run(const std::string& script) { return RunReplay(dir.path(), script); }
  std::string PathOf(const std::string& name) const {
    return std::filesystem::canonical(dir.path() / name).string();
  }
  TempDir dir;
};

// ---------------------------------------------------------------------------------------------
// Invocation.

struct Invocation {
  std::string out;
  std::string err;
  int status;
};

Invocation Invoke(const TempDir& dir, const std::string& arguments, const std::string& input) {
  dir.Write(".stdin", input);
  std::string command = "cd '" + dir.path().string() + "' && '" TESSARO_REPLAY_BINARY "' " +
                        arguments + " <.stdin >.stdout 2>.stderr";
  int status = std::system(command.c_str());
  return {dir.Read(".stdout"), dir.Read(".stderr"), WEXITSTATUS(status)};
}

TEST_F(ReplayTest, Invocation) {
  constexpr char kUsage[] =
      "usage: tessaro-replay SCRIPT   (SCRIPT is a file, or - for standard input)\n"
      "       tessaro-replay [--jobs N] [--dir DIR] [--transcripts DIR] SCRIPT FILE...\n"
      "       tessaro-replay --commands | --help | --version\n";
  Invocation help = Invoke(dir, "--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u) << help.out;

  Invocation version = Invoke(dir, "--version", "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tessaro-replay 1.2e\n");

  for (const char* wrong : {"",
                            "-x",
                            "--help extra",
                            "--jobs 0 a",
                            "a --jobs",
                            "--dir '' a",
                            "--jobs 2",
                            "a --what b"}) {
    Invocation result = Invoke(dir, wrong, "");
    EXPECT_EQ(result.status, 64) << wrong;
    EXPECT_EQ(result.err, kUsage) << wrong;
    EXPECT_EQ(result.out, "") << wrong;
  }

  Invocation fromStdin = Invoke(dir, "-", Menu(kAbout));
  EXPECT_EQ(fromStdin.status, 0);
  EXPECT_EQ(fromStdin.out.substr(0, 7), "beep 1\n");

  Invocation missing = Invoke(dir, "nothing.txt", "");
  EXPECT_EQ(missing.status, 64);
  EXPECT_EQ(missing.err, "tessaro-replay: cannot read nothing.txt: No such file or directory\n");
}

// A transcript that cannot be written is a failed run, never a success: on a full disk, and
// into a pipe whose reader has gone.
TEST_F(ReplayTest, LostTranscriptEndsWithStatus2) {
  dir.Write("exit.script", Menu(kExit));
  int closedPipe[2];
  ASSERT_EQ(pipe(closedPipe), 0);
  close(closedPipe[0]);
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (int out : {full, closedPipe[1]}) {
    SCOPED_TRACE(out == full ? "full disk" : "closed pipe");
    pid_t child = fork();
    if (child == 0) {
      int err = open((dir.path() / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (chdir(dir.path().c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
      execl(TESSARO_REPLAY_BINARY, TESSARO_REPLAY_BINARY, "exit.script", nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(dir.Read(".stderr").rfind("tessaro-replay: cannot write the transcript: ", 0), 0u)
        << dir.Read(".stderr");
  }
  close(full);
  close(closedPipe[1]);
}

// ---------------------------------------------------------------------------------------------
// Script errors: status 64, "script line N: " and the reason on standard error, the transcript
// so far, and no exit line.

struct ErrorCase {
  std::string script;
  const char* diagnostic;
  std::string transcript;  // what was written before the error
};

TEST_F(ReplayTest, ScriptErrorsNameTheirLine) {
  dir.Write("sub/inner.dat", "x");
  const ErrorCase cases[] = {
      // Malformed lines are found before the program starts.
      {"jump 3\n", "script line 1: unknown action \"jump\"", ""},
      {"# a comment\n\n  menu x\n", "script line 3: no menu item is named \"x\"", ""},
      {Menu(kAbout) + "menu 65536\n", "script line 2: menu needs a number from 0 to 65535", ""},
      {"menu\n", "script line 1: menu needs a number from 0 to 65535", ""},
      {Polls(0), "script line 1: polls needs a number from 1 to 2147483647", ""},
      {"yes please\n", "script line 1: yes takes no argument", ""},
      {"file\n", "script line 1: file needs a path", ""},
      {"keys\n", "script line 1: keys needs at least one key", ""},
      {Keys("<Home>"), "script line 1: unknown key <Home>", ""},
      {Keys("<256>"), "script line 1: unknown key <256>", ""},
      {Keys("a<b"), "script line 1: < without > (write \\x3C for a literal <)", ""},
      {Line("a\\q"), "script line 1: unknown escape \\q", ""},
      {Line("\\x4"), "script line 1: \\x needs two hexadecimal digits", ""},
      {Line("ab\\"), "script line 1: a backslash ends the line (write \\\\ for one)", ""},
      {Line("Ω"), "script line 1: Windows-1252 has no character Ω", ""},
      {Line("\xc3("), "script line 1: the text is not UTF-8", ""},
      {Line("a\\x0Db"), "script line 1: a typed line cannot hold CR or LF", ""},
      // Actions that do not fit what the program waits for.
      {Yes(), "script line 1: no command waits for \"yes\"", ""},
      {Menu(kAbout) + Ok() + Ok(),
       "script line 3: no command waits for \"ok\"",
       "beep 1\nbox \"About\" \"Tessaron v1.2e - record file viewer and converter\" 0x30 -> ok\n"},
      {Keys("a"), "script line 1: no command waits for \"keys\"", ""},
      {Polls(3), "script line 1: no command waits for \"polls\"", ""},
      {Menu(kDelRecord) + Ok(),
       "script line 2: the program waits for a Yes/No answer, not \"ok\"",
       "beep 4\n"},
      {Menu(kDelRecord) + "# why\n" + Line("x"),
       "script line 3: the program waits for a Yes/No answer, not \"line\"",
       "beep 4\n"},
      {Menu(kOpenDataFile) + Yes(),
       "script line 2: the program waits for a file choice, not \"yes\"",
       ""},
      {Menu(kVariableRecLength) + No() + Keys("5"),
       "script line 3: the program waits for a typed line, not \"keys\"",
       "beep 4\nbox \"CHECK\" \"Record-Delimiter CR/LF ($0D/$0A)?\" 0x04 -> no\n"},
      {Menu(kOpenDataFile) + File("nothing.dat"),
       "script line 2: file nothing.dat does not exist",
       ""},
      {Menu(kOpenDataFile) + File("sub"), "script line 2: file sub is not an ordinary file", ""},
      // The script ends while a command waits: the line after the last.
      {Menu(kDelRecord),
       "script line 2: the script ended while the program waits for a Yes/No answer",
       "beep 4\n"},
  };
  for (const ErrorCase& c : cases) {
    ReplayResult result = Run(c.script);
    EXPECT_EQ(result.status, 64) << c.script;
    EXPECT_EQ(result.diagnostics, std::string(c.diagnostic) + "\n") << c.script;
    EXPECT_EQ(result.transcript, c.transcript) << c.script;
  }
}

// ---------------------------------------------------------------------------------------------
// The rules of the actions.

TEST_F(ReplayTest, MenuWhileACommandWaitsIsRefused) {
  ReplayResult result = Run(Menu(kDelRecord) + Menu(kAbout) + Yes() + Menu(kVariableRecLength) +
                            No() + Menu(kExit) + Line(";"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript,
            "beep 4\n" + Refused(kAbout) +
                "box \"CHECK\" \"Include Deleted Records?\" 0x04 -> yes\n" +
                Check(kDelRecord, true) +
                "beep 4\nbox \"CHECK\" \"Record-Delimiter CR/LF ($0D/$0A)?\" 0x04 -> no\n" +
                Refused(kExit) + "read \";\"\nbox \"Rec_Delimiter\" \";\" 0x30 -> ok\n" +
                Check(kFixRecLength, false) + Check(kVariableRecLength, true) + "exit 0\n");
}

TEST_F(ReplayTest, CloseEndsAtOnceAlsoWhileACommandWaits) {
  const struct {
    std::string script;
    std::string transcript;
  } cases[] = {
      {Close() + Menu(kAbout), "exit 0\n"},
      {Menu(kDelRecord) + Close() + Yes(), "beep 4\nexit 0\n"},
      {Menu(kVariableRecLength) + No() + Close() + Line(";"),
       "beep 4\nbox \"CHECK\" \"Record-Delimiter CR/LF ($0D/$0A)?\" 0x04 -> no\nexit 0\n"},
  };
  for (const auto& c : cases) {
    ReplayResult result = Run(c.script);
    EXPECT_EQ(result.status, 0) << c.script;
    EXPECT_EQ(result.transcript, c.transcript) << c.script;
  }
}

TEST_F(ReplayTest, OkIsTakenByTheNextOkBoxOrLeftOut) {
  const std::string about =
      "beep 1\nbox \"About\" \"Tessaron v1.2e - record file viewer and converter\" 0x30 -> ok\n";
  EXPECT_EQ(Run(Menu(kAbout) + Ok() + Menu(kAbout)).transcript, about + about + "exit 0\n");
  // An OK box acknowledged on its own leaves the next action for what follows.
  ReplayResult result = Run(Menu(kAbout) + Menu(kDelRecord) + No());
  EXPECT_EQ(result.transcript,
            about + "beep 4\nbox \"CHECK\" \"Include Deleted Records?\" 0x04 -> no\n" +
                Check(kDelRecord, false) + "exit 0\n");
}

TEST_F(ReplayTest, ShowLinesBeforeAnAnswerAreCarriedOutFirst) {
  ReplayResult result = Run(Menu(kDelRecord) + Show() + Show() + Yes() + Show());
  const std::string blank = "screen\ncursor 1 1\nend screen\n";
  EXPECT_EQ(result.transcript,
            "beep 4\n" + blank + blank +
                "box \"CHECK\" \"Include Deleted Records?\" 0x04 -> yes\n" +
                Check(kDelRecord, true) + blank + "exit 0\n");
}

TEST_F(ReplayTest, FileAnswersAreRelativeToTheDialogFolder) {
  // The dialog of kOpenDataFile starts in the current directory, which becomes the chosen file's
  // folder: the second relative path is taken from there.
  dir.Write("sub/first.dat", "ab\r\n");
  dir.Write("sub/second.dat", "cd\r\n");
  ReplayResult result = Run(Menu(kOpenDataFile) + File("sub/./first.dat") + Menu(kOpenDataFile) +
                            Cancel() + Menu(kOpenDataFile) + File("second.dat"));
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_EQ(result.transcript,
            "choose -> " + PathOf("sub/first.dat") + "\nchoose -> cancel\nchoose -> " +
                PathOf("sub/second.dat") + "\nexit 0\n");
}

TEST_F(ReplayTest, EscapesAndTranscriptQuoting) {
  // "Record-Length: " reads a whole line (126 characters): the escapes and quoting show in
  // its read line.
  dir.Write("data", "abcdef");
  ReplayResult result =
      Run(Menu(kOpenDataFile) + File("data") + Line("\\\\\\s\"\\xE9é\\x22\\t€ ") + Line("3"));
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_NE(result.transcript.find("read \"\\\\ \\\"éé\\\"€ \"\n"), std::string::npos)
      << result.transcript;
}

// ---------------------------------------------------------------------------------------------
// `polls` and `keys`, through the data file conversion, which looks for Esc before each
// record.

class ConversionKeysTest : public ReplayTest {
 protected:
  ConversionKeysTest() { dir.Write("data.txt", "r1\r\nr2\r\nr3\r\nr4\r\nr5\r\n"); }
  // Opens data.txt, switches the running number on and starts the conversion.
  ReplayResult Convert(const std::string& rest) {
    return Run(Menu(kOpenDataFile) + File("data.txt") + Menu(kAppendRunNo) + Yes() + Yes() +
               Menu(kConvertDataFile) + Yes() + rest);
  }
  static constexpr char kStop[] = "box \"CHECK\" \"You want STOP converting?\" 0x04 -> yes\n";
};

TEST_F(ConversionKeysTest, WithoutKeysNoKeyIsWaiting) {
  // The menu line after the conversion is not taken while the records are polled.
  ReplayResult result = Convert(Menu(kAbout));
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  EXPECT_EQ(result.transcript.find("key "), std::string::npos);
  EXPECT_EQ(result.transcript.find("refused"), std::string::npos);
  EXPECT_NE(result.transcript.find("\"DATFILE READY! INI_ALL!\" 0x30 -> ok\n"), std::string::npos);
  EXPECT_NE(result.transcript.find("box \"About\""), std::string::npos);
  EXPECT_EQ(dir.Read("datac.dat").size(), 5u * 11);
}

TEST_F(ConversionKeysTest, PollsDelayTheKeysThatFollow) {
  // Two polls without a key, then 'x' at the third record (not Esc: the run goes on), then Esc
  // at the fourth: three records are written.
  ReplayResult result = Convert(Polls(2) + Keys("x<Esc>") + Yes());
  EXPECT_EQ(result.status, 0) << result.diagnostics;
  size_t x = result.transcript.find("key 120\nkey 27\nbeep 4\n");
  EXPECT_NE(x, std::string::npos) << result.transcript;
  EXPECT_NE(result.transcript.find(kStop, x), std::string::npos);
  EXPECT_EQ(dir.Read("datac.dat").size(), 3u * 11);
}

TEST_F(ConversionKeysTest, PollsLeftOverAreAScriptError) {
  ReplayResult result = Convert(Polls(9));
  EXPECT_EQ(result.status, 64);
  EXPECT_EQ(result.diagnostics, "script line 8: no command waits for \"polls\"\n");
}

}  // namespace
