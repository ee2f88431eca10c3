// The Translate submenu (kNoTranslate to kCustomer), EB&CDIC (kEbcdic), the table files and the
// translation of records, delimiters, insert strings and sample records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "con_table.h"
#include "replay_harness.h"
#include "session/app_state.h"
#include "test_steps.h"
#include "translate/load_table.h"
#include "translate/translate_record.h"
#include "translate/translate_text.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr Command kTranslateItems[] = {
    kNoTranslate, kEbcToAsc, kEbcToAns, kAscToEbc, kAnsToEbc, kAnsToAsc, kAscToAns, kCustomer};

// The marks of one Translate item set and the other seven cleared, in the order shown.
std::string TranslateMarks(Command command) {
  std::string marks = Check(command, true);
  for (Command item : kTranslateItems) {
    if (item != command) marks += Check(item, false);
  }
  return marks;
}

std::string MissingBox(const std::string& file) {
  return "box \"ERROR\" \"`" + file + "` doesn`t exists! \" 0x10 -> ok\n";
}

// Opens `name` (relative to the dialog's folder), a file without line feeds, with records of
// `length` bytes.
std::string OpenFixed(const std::string& name, int length) {
  return Menu(kOpenDataFile) + File(name) + Line(std::to_string(length));
}

// The data file conversion, answered Yes.
const std::string kConvert = Menu(kConvertDataFile) + Yes();

struct TranslateItem {
  Command command;
  const char* file;  // nullptr: no table
};

constexpr TranslateItem kItems[] = {{kNoTranslate, nullptr},
                                    {kEbcToAsc, "ebctoasc.con"},
                                    {kEbcToAns, "ebctoans.con"},
                                    {kAscToEbc, "asctoebc.con"},
                                    {kAnsToEbc, "anstoebc.con"},
                                    {kAnsToAsc, nullptr},
                                    {kAscToAns, nullptr},
                                    {kCustomer, "customer.con"}};

TEST(TranslateCommands, EachItemTakesTheMarkWithoutAMessage) {
  TempDir dir;
  dir.InstallTables();
  std::string script;
  std::string expected;
  for (const TranslateItem& item : kItems) {
    script += Menu(item.command);
    expected += TranslateMarks(item.command);
  }
  // Twice in a row: the table file of the first is closed before the second reads.
  script += Menu(kEbcToAsc) + Menu(kEbcToAsc);
  expected += TranslateMarks(kEbcToAsc) + TranslateMarks(kEbcToAsc);
  ReplayResult run = RunReplay(dir.path(), script);
  EXPECT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(run.transcript, expected + "exit 0\n");
}

TEST(TranslateCommands, AnsiOemModesNeedNoTable) {
  TempDir dir;
  dir.Write("customer.con", IdentityTable());
  ReplayResult run = RunReplay(dir.path(), Menu(kAnsToAsc) + Menu(kAscToAns));
  EXPECT_EQ(run.transcript, TranslateMarks(kAnsToAsc) + TranslateMarks(kAscToAns) + "exit 0\n");
}

TEST(TranslateCommands, MissingTableFallsBackToNoTranslate) {
  for (const TranslateItem& item : kItems) {
    if (!item.file) continue;
    SCOPED_TRACE(item.file);
    TempDir dir;
    dir.InstallTables();
    fs::remove(dir.path() / item.file);
    ReplayResult run = RunReplay(dir.path(), Menu(item.command));
    std::string startUp;
    if (std::string(item.file) == "customer.con") {
      startUp = "beep 16\nbox \"ERROR\" \"Working directory isn`t correct! \" 0x10 -> ok\n";
    }
    EXPECT_EQ(run.transcript,
              startUp + TranslateMarks(item.command) + MissingBox(item.file) +
                  TranslateMarks(kNoTranslate) + "exit 0\n");
  }
}

TEST(EbcdicCommand, WithoutTableFallsBackToOriginal) {
  TempDir dir;
  dir.Write("customer.con", IdentityTable());
  ReplayResult run = RunReplay(dir.path(), Menu(kEbcdic));
  EXPECT_EQ(run.transcript,
            Check(kEbcdic, true) + Check(kOriginal, false) + Check(kAscii, false) +
                MissingBox("ebctoans.con") + Check(kOriginal, true) + Check(kAscii, false) +
                Check(kEbcdic, false) + "exit 0\n");
}

TEST(EbcdicCommand, NextDialogStartsInTheStartUpDirectory) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("sub/plain.dat", "abcdefgh");
  dir.Write("orders.ebc", ReadFile(fs::path(TESSARO_SOURCE_DIR) / "demo" / "orders.ebc"));
  // After choosing a file in sub/, the dialog would start there; kEbcdic brings it back.
  ReplayResult run = RunReplay(
      dir.path(),
      OpenFixed("sub/plain.dat", 8) + Menu(kEbcdic) + OpenFixed("orders.ebc", 80) + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  const std::string folder = fs::canonical(dir.path()).string();
  EXPECT_NE(run.transcript.find("choose -> " + folder + "/orders.ebc\n"), std::string::npos);
}

TEST(EbcdicCommand, DemoFileShowsReadableText) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("orders.ebc", ReadFile(fs::path(TESSARO_SOURCE_DIR) / "demo" / "orders.ebc"));
  ReplayResult run = RunReplay(dir.path(), Menu(kEbcdic) + OpenFixed("orders.ebc", 80) + Show());
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_NE(
      run.transcript.find(
          "|RecNum: 1; Position in File: 0\n|\n"
          "|000101 2024-03-04 Müller GmbH          München      Schrauben M8     120    0.35\n"
          "|000102 2024-03-04 Société Générale     Paris        Écrous inox       40    1.20\n"),
      std::string::npos)
      << run.transcript;
  EXPECT_NE(
      run.transcript.find(
          "|000110 2024-03-14 Zürcher AG           Zürich       Muttern M8       400    0.18\n"
          "end screen\n"),
      std::string::npos);
}

// Every byte a record can carry through the conversion: all but NUL (read as a blank) and LF
// (which would make the file one of lines).
std::string RecordBytes() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    if (b != '\n') bytes += static_cast<char>(b);
  }
  return bytes;
}

// The table file is observed through a conversion with E&BCTOANS: each written byte is the
// table's entry for the byte read.
TEST(TableFiles, EveryByteOfTheFileIsAnEntry) {
  struct Case {
    const char* name;
    std::string file;
    std::string table;  // the 256 entries the file must give
  };
  std::string reversed = ConTable([](int i) { return i == 0 ? 0 : 256 - i; });
  std::string withCrLf = IdentityTable();
  withCrLf.replace('A', 2, "\r\n");
  withCrLf.replace('a', 2, "\r\n");
  const Case cases[] = {
      {"256 identity bytes, 0x1A at 26 an ordinary entry", IdentityTable(), IdentityTable()},
      {"10 bytes: the rest 0x1A",
       "\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A",
       "\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A" + std::string(246, '\x1A')},
      {"300 bytes: the tail ignored", reversed + std::string(44, 'X'), reversed},
      {"CR LF pairs are entries", withCrLf, withCrLf},
  };
  const std::string record = RecordBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    dir.Write("ebctoans.con", c.file);
    dir.Write("in.dat", record);
    ReplayResult run = RunReplay(
        dir.path(),
        OpenFixed("in.dat", static_cast<int>(record.size())) + Menu(kEbcToAns) + kConvert);
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string expected;
    for (char b : record) expected += c.table[static_cast<unsigned char>(b)];
    EXPECT_EQ(dir.Read("inc.dat"), expected + "\r\n");
  }
}

// Records are translated in pieces of several bytes: every length, odd or even, shorter or
// longer than a piece, comes out translated to its last byte.
TEST(TranslateRecordInConversion, EveryRecordLengthIsTranslatedWhole) {
  const std::string reversed = ConTable([](int i) { return 255 - i; });
  for (int length : {1, 2, 3, 15, 16, 17, 33, 255}) {
    SCOPED_TRACE(length);
    std::string records;
    for (int i = 0; i < 2 * length; ++i) records += static_cast<char>('0' + i % 64);
    TempDir dir;
    dir.InstallTables();
    dir.Write("ebctoans.con", reversed);
    dir.Write("in.dat", records);
    ReplayResult run =
        RunReplay(dir.path(), OpenFixed("in.dat", length) + Menu(kEbcToAns) + kConvert);
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    std::string expected;
    for (int i = 0; i < 2 * length; ++i) {
      expected += reversed[static_cast<unsigned char>(records[i])];
      if (i % length == length - 1) expected += "\r\n";
    }
    EXPECT_EQ(dir.Read("inc.dat"), expected);
  }
}

// Each table mode writes through its own table, whatever FileTyp shows.
TEST(TranslateRecordInConversion, EachModeUsesItsTable) {
  struct Case {
    std::string commands;
    const char* file;
  };
  const Case cases[] = {
      {Menu(kEbcToAsc), "ebctoasc.con"},
      {Menu(kEbcToAns), "ebctoans.con"},
      {Menu(kAscToEbc), "asctoebc.con"},
      {Menu(kAnsToEbc), "anstoebc.con"},
      {Menu(kCustomer), "customer.con"},
      {Menu(kEbcdic) + Menu(kEbcToAsc), "ebctoasc.con"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.commands) + c.file);
    TempDir dir;
    // Every table turns all bytes into one letter of its own.
    char letter = 'K';
    for (const char* file :
         {"ebctoasc.con", "ebctoans.con", "asctoebc.con", "anstoebc.con", "customer.con"}) {
      dir.Write(file, std::string(256, letter++));
    }
    dir.Write("in.dat", "abcd");
    ReplayResult run =
        RunReplay(dir.path(), std::string(c.commands) + OpenFixed("in.dat", 4) + kConvert);
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    char expected = static_cast<char>(ReadFile(dir.path() / c.file)[0]);
    EXPECT_EQ(dir.Read("inc.dat"), std::string(4, expected) + "\r\n");
  }
}

// A dBASE table of one character field, converted by "dbase" (kConvertDbase).
std::string OneFieldTable(const std::string& value) {
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[4] = 1;                                     // one record
  bytes[8] = 65;                                    // header length: 32 + 32 + 1
  bytes[10] = static_cast<char>(value.size() + 1);  // record length with the deletion flag
  std::string field(32, '\0');
  field.replace(0, 4, "TEXT");
  field[11] = 'C';
  field[16] = static_cast<char>(value.size());
  return bytes + field + "\r " + value;
}

TEST(TranslateRecordInConversion, DbaseTableUsesTheOutputModes) {
  struct Case {
    Command command;
    const char* file;
    const char* lineEnd;  // the EBCDIC modes write no line end without a running number
  };
  const Case cases[] = {{kAscToEbc, "asctoebc.con", ""},
                        {kAnsToEbc, "anstoebc.con", ""},
                        {kCustomer, "customer.con", "\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    dir.InstallTables();
    dir.Write(c.file, ConTable([](int i) { return i == 'b' ? 'B' : i; }));
    dir.Write("t.dbf", OneFieldTable("abc"));
    ReplayResult run =
        RunReplay(dir.path(),
                  Menu(kOpenDbase) + File("t.dbf") + Menu(c.command) + Menu(kConvertDbase) + Yes());
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    EXPECT_EQ(dir.Read("t.dat"), std::string("aBc") + c.lineEnd);
  }
}

// LoadTable makes the start-up directory current for the lookup and the folder of the last
// chosen file current again afterwards, so output names keep pointing there.
TEST(TableFiles, FolderOfTheLastChoiceIsCurrentAfterwards) {
  struct Case {
    const char* name;
    const char* missing;  // nullptr: every table present
    std::string commands;
  };
  const Case cases[] = {
      {"loaded", nullptr, Menu(kEbcToAns)},
      {"missing", "ebctoasc.con", Menu(kEbcToAsc) + Menu(kAppendRunNo) + Yes() + Yes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.InstallTables();
    if (c.missing) fs::remove(dir.path() / c.missing);
    dir.Write("sub/data.dat", "abcdefgh");
    ReplayResult run = RunReplay(dir.path(), OpenFixed("sub/data.dat", 8) + c.commands + kConvert);
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    if (c.missing) {
      EXPECT_NE(run.transcript.find(MissingBox(c.missing)), std::string::npos);
    }
    EXPECT_TRUE(dir.Exists("sub/datac.dat"));
    EXPECT_FALSE(dir.Exists("datac.dat"));
  }
}

// A typed prefix is stored in EBCDIC when FileTyp is EBCDIC, and the table file is closed.
TEST(TranslateInsertText, PrefixIsWrittenInEbcdic) {
  TempDir dir;
  dir.InstallTables();
  dir.Write("in.ebc", "\xC1\xC2\xC3\xC4");
  ReplayResult run = RunReplay(
      dir.path(),
      Menu(kEbcdic) + OpenFixed("in.ebc", 4) + Menu(kPrefix) + Yes() + Line("Zü") + kConvert);
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("inc.dat"), "\xE9\xDC\xC1\xC2\xC3\xC4\r\n");
}

TEST(TranslateInsertText, MissingTableShowsItsMessage) {
  TempDir dir;
  dir.InstallTables();
  fs::remove(dir.path() / "anstoebc.con");
  dir.Write("in.ebc", "\xC1\xC2\xC3\xC4");
  ReplayResult run = RunReplay(
      dir.path(), Menu(kEbcdic) + OpenFixed("in.ebc", 4) + Menu(kPrefix) + Yes() + Line("Z"));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_NE(run.transcript.find(MissingBox("anstoebc.con")), std::string::npos);
}

// The shown record goes back to EBCDIC through the ANSI-to-EBCDIC table: with the shipped
// tables every byte comes back as it was read.
TEST(TranslateSampleRecord, ShownEbcdicRecordIsWrittenBackUnchanged) {
  TempDir dir;
  dir.InstallTables();
  const std::string record = RecordBytes();
  // The first page shows 15 records; the sample offers the 16th.
  std::string file;
  for (int i = 0; i < 16; ++i) file += record;
  dir.Write("in.ebc", file);
  ReplayResult run =
      RunReplay(dir.path(),
                Menu(kEbcdic) + OpenFixed("in.ebc", static_cast<int>(record.size())) +
                    Menu(kSample) + Yes() + Yes() + Line("1"));
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(dir.Read("in.spl"), record + "\r\n");
}

// TranslateRecord and TranslateDelimiters work on AppState alone; these cases look at the
// two buffers directly, which no screen or file shows apart.
class TranslateRecordBuffers : public ::testing::Test {
 protected:
  void SetUp() override {
    app = AppState{};
    TranslationTables& tables = app.translationTables;
    tables.ebcToAns.fill('a');
    tables.ebcToAsc.fill('b');
    tables.ansToEbc.fill('c');
    tables.ascToEbc.fill('d');
    tables.customer.fill('e');
    app.workRecord.fill('.');
    app.rawRecord.fill('.');
    source.fill('x');
  }
  void TearDown() override { app = AppState{}; }

  // The first `n` bytes are `first`, the rest untouched dots.
  static std::string Expect(char first, int n) {
    return std::string(n, first) + std::string(kRecordBufferSize - n, '.');
  }
  static std::string Text(const RecordBuffer& buffer) {
    return std::string(buffer.begin(), buffer.end());
  }

  RecordBuffer source;
};

TEST_F(TranslateRecordBuffers, ModesAndFileTypesWriteTheirBuffer) {
  struct Case {
    bool dataFile;
    const char* fileTyp;
    const char* mode;
    char work;  // '.' unchanged
    char raw;
  };
  const Case cases[] = {
      {true, "ORIGINAL", "NONE", '.', '.'},
      {true, "EBCDIC", "NONE", 'a', '.'},
      {true, "ORIGINAL", "EBCTOASC", '.', 'b'},
      {true, "EBCDIC", "EBCTOASC", 'a', 'b'},
      {true, "ORIGINAL", "EBCTOANS", '.', 'a'},
      {true, "ORIGINAL", "ASCTOEBC", '.', 'd'},
      {true, "ORIGINAL", "ANSTOEBC", '.', 'c'},
      {true, "ORIGINAL", "CUSTOMER", '.', 'e'},
      {true, "ASCII", "ANSTOASC", '.', '.'},
      {false, "EBCDIC", "EBCTOASC", '.', '.'},
      {false, "ORIGINAL", "ASCTOEBC", 'd', '.'},
      {false, "ORIGINAL", "ANSTOEBC", 'c', '.'},
      {false, "ORIGINAL", "CUSTOMER", 'e', '.'},
      {false, "ORIGINAL", "EBCTOANS", '.', '.'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataFile ? "data file " : "dBASE ") + c.fileTyp + " " + c.mode);
    app.dataFileOpen = c.dataFile ? 1 : 0;
    app.dbaseOpen = c.dataFile ? 0 : 1;
    app.FileTyp = c.fileTyp;
    app.TranslateMode = c.mode;
    app.workRecord.fill('.');
    app.rawRecord.fill('.');
    TranslateRecord(source, 5);
    EXPECT_EQ(Text(app.workRecord), Expect(c.work, c.work == '.' ? 0 : 5));
    EXPECT_EQ(Text(app.rawRecord), Expect(c.raw, c.raw == '.' ? 0 : 5));
  }
}

TEST_F(TranslateRecordBuffers, LengthBounds) {
  app.dataFileOpen = 1;
  app.FileTyp = "EBCDIC";
  app.TranslateMode = "CUSTOMER";
  for (int n : {0, -3}) {
    TranslateRecord(source, n);
    EXPECT_EQ(Text(app.workRecord), Expect('.', 0));
    EXPECT_EQ(Text(app.rawRecord), Expect('.', 0));
  }
  // A length beyond the buffer stops at its end.
  TranslateRecord(source, kRecordBufferSize + 500);
  EXPECT_EQ(Text(app.workRecord), Expect('a', kRecordBufferSize));
  EXPECT_EQ(Text(app.rawRecord), Expect('e', kRecordBufferSize));
}

TEST_F(TranslateRecordBuffers, SourceMayBeTheBufferWritten) {
  // The display passes WorkRecord itself: the output form comes from the bytes as read.
  app.dataFileOpen = 1;
  app.FileTyp = "EBCDIC";
  app.TranslateMode = "EBCTOASC";
  app.translationTables.ebcToAns['x'] = 'y';
  app.translationTables.ebcToAsc['x'] = '1';
  app.translationTables.ebcToAsc['y'] = '2';
  app.workRecord.fill('x');
  TranslateRecord(app.workRecord, 3);
  EXPECT_EQ(Text(app.workRecord).substr(0, 4), "yyyx");
  EXPECT_EQ(Text(app.rawRecord).substr(0, 4), "111.");
}

TEST_F(TranslateRecordBuffers, DelimitersTranslateFromTheirTexts) {
  for (int i = 0; i < 256; ++i) app.translationTables.ebcToAns[i] = i;
  app.translationTables.ebcToAns[0x5E] = ';';
  app.translationTables.ebcToAns[';'] = '#';
  app.translationTables.ebcToAns[0x7F] = '"';
  app.translationTables.ebcToAns[0] = '0';
  app.FileTyp = "EBCDIC";
  app.fieldDelimiter = "\x5E";
  app.textDelimiter = "\x7F";
  for (int call = 0; call < 3; ++call) {
    TranslateDelimiters();
    EXPECT_EQ(app.fieldDelimiterChar, ';');
    EXPECT_EQ(app.textDelimiterChar, '"');
  }
  EXPECT_EQ(app.fieldDelimiter, "\x5E");
  EXPECT_EQ(app.textDelimiter, "\x7F");

  // An empty text stands for NUL; one blank means "none" and leaves the character alone.
  app.fieldDelimiter = "";
  app.textDelimiter = " ";
  TranslateDelimiters();
  EXPECT_EQ(app.fieldDelimiterChar, '0');
  EXPECT_EQ(app.textDelimiterChar, '"');

  // Outside EBCDIC only the text delimiter is set, untranslated.
  app.FileTyp = "ORIGINAL";
  app.fieldDelimiter = ",";
  app.textDelimiter = "'";
  TranslateDelimiters();
  EXPECT_EQ(app.fieldDelimiterChar, '0');
  EXPECT_EQ(app.textDelimiterChar, '\'');
}

}  // namespace
