// The EBCDIC code page: chosen from the list (kCodePage), kept across starts, guessed from a file
// (kGuessCodePage).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "iconv_text.h"
#include "replay_harness.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// A start-up directory without EBCDIC tables and a user folder of its own.
struct Folders {
  TempDir start;
  TempDir config;
  std::map<std::string, std::string> Environment() const {
    // Settings go to the temporary folder, so those of the person running the tests neither
    // influence a result nor get changed.
    return {{"XDG_CONFIG_HOME", config.path().string()}};
  }
  // Each call starts the program anew on the same two folders, so a later run sees what an earlier
  // one stored.
  ReplayResult Run(const std::string& script) const {
    return RunReplay(start.path(), script, Environment());
  }
};

TEST(CodePage, ChoiceIsKeptAcrossStarts) {
  Folders folders;
  folders.start.Write("customer.con", std::string(256, 'x'));
  ReplayResult first = folders.Run(Menu(kCodePage) + Show() + Line("2"));
  EXPECT_EQ(first.status, 0) << first.diagnostics;
  EXPECT_TRUE(Has(first.transcript, "|          1 * IBM037\n|          2   IBM273\n"))
      << first.transcript;
  // customer.con alone does not count as a set of own tables: the notice must stay away although
  // that file is in the start-up directory.
  EXPECT_FALSE(Has(first.transcript, "own tables"));
  EXPECT_EQ(folders.config.Read("tessaro/tessaro.conf"), "codepage=IBM273\n");

  // This run can know of IBM273 only from the settings file. The answer 0 leaves the choice as it
  // is, which the unchanged file confirms below.
  ReplayResult second = folders.Run(Menu(kCodePage) + Show() + Line("0"));
  EXPECT_TRUE(Has(second.transcript, "|          1   IBM037\n|          2 * IBM273\n"))
      << second.transcript;
  EXPECT_EQ(folders.config.Read("tessaro/tessaro.conf"), "codepage=IBM273\n");
}

// Without tables of its own the start-up directory finds those of the chosen code page in the
// user's folder, at once and after a restart; a choice while EBCTOANS is on changes the next
// conversion.
TEST(CodePage, ChosenTablesAreFoundThroughTheUserFolder) {
  Folders folders;
  folders.start.Write("customer.con", std::string(256, 'x'));
  // 0xC0 is the a-umlaut of IBM273, the left brace of IBM037.
  folders.start.Write("d.ebc", "\xC0\xC0");
  const std::string convert = "menu File/Convert/datfile\nyes\n";
  // The typed length 2 makes one record of the two bytes. They have no line end, so the conversion
  // adds the CR LF seen in the expected output.
  const std::string open = "menu File/Filetyp/EBCDIC\n" + Menu(kOpenDataFile) + File("d.ebc") +
                           Line("2") + "menu Option/Translate/EBCTOANS\n";
  const std::string choose = "menu Option/Translate/Code Page...\nline ";
  struct Step {
    const char* name;
    std::string script;
    const char* converted;
  } steps[] = {
      {"chosen before the file", choose + "2\n" + open + convert, "\xE4\xE4\r\n"},
      {"after a restart", open + convert, "\xE4\xE4\r\n"},
      {"chosen while EBCTOANS is on", open + choose + "1\n" + convert, "{{\r\n"},
  };
  // The order of the steps matters, because they share one user folder: the second chooses nothing
  // and relies on IBM273 from the first, and the third starts with IBM273 and changes to entry 1,
  // IBM037, after the mode is on.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Otherwise the second step would meet the output of the first, get a question the script does
    // not answer, and could pass on old bytes.
    std::filesystem::remove(folders.start.path() / "dc.dat");
    ReplayResult run = folders.Run(step.script);
    EXPECT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_FALSE(Has(run.transcript, "doesn`t exists")) << run.transcript;
    EXPECT_EQ(folders.start.Read("dc.dat"), step.converted);
  }
}

TEST(CodePage, TablesOfTheStartUpDirectoryWin) {
  Folders folders;
  folders.start.InstallTables();
  // 0xC0 is the a-umlaut of IBM273, the left brace of IBM037.
  folders.start.Write("d.ebc", "\xC0\xC0");
  // IBM273 is chosen before the mode loads its table, so an umlaut in the output would show that
  // the chosen page had displaced the installed tables. The expected braces show that it did not.
  ReplayResult run = folders.Run(Menu(kEbcdic) + Menu(kOpenDataFile) + File("d.ebc") + Line("2") +
                                 Menu(kCodePage) + Show() + Line("2") + Menu(kEbcToAns) +
                                 Menu(kConvertDataFile) + Yes());
  EXPECT_TRUE(Has(run.transcript,
                  "|         The start-up directory holds its own tables: they stay in use!\n"))
      << run.transcript;
  EXPECT_EQ(folders.start.Read("dc.dat"), "{{\r\n");
  // The tables of the choice are written to the user folder all the same, even while those of the
  // start-up directory are in use.
  EXPECT_TRUE(folders.config.Exists("tessaro/ebctoans.con"));
}

constexpr char kGerman[] =
    "Die Stadt liegt an einem großen Fluss, und im Sommer kommen viele Gäste, die über die alten "
    "Brücken gehen und in den schönen Gärten sitzen. Der Bürgermeister hat gesagt, dass die "
    "Straßen für die Fußgänger breiter werden müssen, weil es zu wenig Platz gibt. Während der "
    "Woche ist der Markt geöffnet, und man kann dort Käse, Äpfel und frisches Brot kaufen.";
constexpr char kDanish[] =
    "Byen ligger ved en stor fjord, og om sommeren kommer der mange gæster, som går over de "
    "gamle broer og sidder i de smukke haver. Borgmesteren har sagt, at gaderne skal være "
    "bredere for de gående, fordi der ikke er plads nok. I løbet af ugen er torvet åbent, og "
    "man kan købe ost, æbler og frisk brød der.";
constexpr char kFrench[] =
    "La ville se trouve au bord d'un grand fleuve, et en été beaucoup de visiteurs viennent se "
    "promener sur les vieux ponts. Le maire a déclaré que les rues doivent être plus larges "
    "pour les piétons, parce qu'il n'y a pas assez de place. Pendant la semaine, le marché est "
    "ouvert et on peut y acheter du fromage, des pommes et du pain frais; où est la gare?";
// Without national letters the punctuation has to tell the pages apart: the exclamation mark is
// 0x5A in IBM037 but 0x4F in IBM500.
constexpr char kEnglish[] =
    "The town lies on the bank of a wide river, and in the summer many visitors come to walk "
    "over the old bridges and to sit in the fine gardens. The mayor has said that the streets "
    "must be made wider for people on foot, because there is not enough room. During the week "
    "the market is open, and you can buy cheese, apples and fresh bread there for $3 (or so)!";

// Opens `name` as EBCDIC with records of 80 bytes and guesses.
const std::string kGuess = Menu(kEbcdic) + Menu(kOpenDataFile) + File("d.ebc") + Line("80") +
                           Menu(kGuessCodePage) + Show();

TEST(CodePageGuess, NamesTheCodePageOfTheTextFirst) {
  struct Case {
    const char* text;
    const char* codePage;
  } cases[] = {{kGerman, "IBM273"},
               {kDanish, "IBM277"},
               {kFrench, "IBM297"},
               {kEnglish, "IBM037"},
               // The international page, whose national letters the national pages misread.
               {kFrench, "IBM500"},
               {kDanish, "IBM500"}};
  // New folders for each case, so that a code page stored by one guess is not the starting point
  // of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    Folders folders;
    folders.start.InstallTables();
    std::string bytes = Encoded(c.text, c.codePage);
    // Fills the last record with EBCDIC blanks: 301 bytes become (301 + 79) / 80 = 4 records, 320
    // bytes. A length that is already a multiple of 80 stays as it is.
    bytes.resize((bytes.size() + 79) / 80 * 80, '\x40');
    folders.start.Write("d.ebc", bytes);
    ReplayResult run = folders.Run(kGuess + Yes());
    EXPECT_TRUE(Has(run.transcript, "|         1. " + std::string(c.codePage) + "  Score: "))
        << run.transcript;
    // The first record, decoded by the best code page, as the display shows it.
    std::string first = std::string(c.text).substr(0, 60);
    // The 60 counts UTF-8 bytes, so the cut can fall inside a letter such as ß. Going back to the
    // last blank leaves whole words, which still lie within the first record of 80.
    EXPECT_TRUE(Has(run.transcript, "|             " + first.substr(0, first.rfind(' '))))
        << run.transcript;
    EXPECT_TRUE(
        Has(run.transcript, "box \"CHECK\" \"Take " + std::string(c.codePage) + "?\" 0x04 -> yes"));
    // The Yes to the question stores the guessed page just as a choice from the list does.
    EXPECT_EQ(folders.config.Read("tessaro/tessaro.conf"),
              "codepage=" + std::string(c.codePage) + "\n");
  }
}

TEST(CodePageGuess, DataThatIsNoTextCannotBeTold) {
  // A fixed seed: the standard defines the output of this generator, so each run tests the same
  // noise.
  std::mt19937 random(20);
  std::string noise(8000, '\0');
  // Without line feeds, so that the record length is typed.
  for (char& byte : noise) {
    byte = static_cast<char>(random() & 0xFF);
    if (byte == '\n') byte = 0;
  }
  // Packed decimal amounts with a sign nibble, between binary counters.
  std::string packed;
  // The length 8 is needed because the literal begins with a NUL. The first four bytes are the
  // packed amount 1234 with sign nibble C, the other four the binary counter 500; no byte is a
  // line feed. The 4000 bytes make 50 records.
  for (int i = 0; i < 500; ++i) packed += std::string("\x00\x01\x23\x4C\x00\x00\x01\xF4", 8);
  for (const std::string& data : {noise, packed}) {
    Folders folders;
    folders.start.InstallTables();
    folders.start.Write("d.ebc", data);
    // The script ends with the command: no page is offered, so there is no question to answer.
    ReplayResult run = folders.Run(Menu(kEbcdic) + Menu(kOpenDataFile) + File("d.ebc") +
                                   Line("80") + Menu(kGuessCodePage));
    EXPECT_TRUE(Has(run.transcript,
                    "beep 48\nbox \"CHECK\" \"Cannot tell the code page: the data is no text!\" "
                    "0x30 -> ok\n"))
        << run.transcript;
    // A failed guess must leave no setting behind, not even the default page.
    EXPECT_FALSE(folders.config.Exists("tessaro/tessaro.conf"));
  }
}

// Two separate refusals: no file open at all, and a file opened without the EBCDIC file type.
TEST(CodePageGuess, RefusesWithoutAnEbcdicDataFile) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("d.txt", "plain\r\n");
  ReplayResult none = RunReplay(dir.path(), Menu(kGuessCodePage));
  EXPECT_TRUE(Has(none.transcript, "box \"ERROR\" \"No  File is Open!\" 0x10"));
  ReplayResult ansi =
      RunReplay(dir.path(), Menu(kOpenDataFile) + File("d.txt") + Menu(kGuessCodePage));
  EXPECT_TRUE(Has(ansi.transcript, "box \"ERROR\" \"Guess for EBCDIC files only!\" 0x10"));
}

}  // namespace
