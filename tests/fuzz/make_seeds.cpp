// tessaro-fuzz-seeds FOLDER: writes a few valid sessions for every target into FOLDER/<target>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../dbase_builder.h"
#include "../test_steps.h"
#include "fuzz_answers.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "session/menu_table.h"

namespace fs = std::filesystem;

namespace {

// The answers of a seed, written as the user's steps.
class Steps {
 public:
  // The target decides the bytes: kOpenDataFile is 0 in "tables" but 1 in "structure".
  explicit Steps(const std::string& target) : target_(FindFuzzTarget(target)) {}
  Steps& Menu(int command) { return Byte(CommandAnswer(target_, command)); }
  // A byte does not say what it answers: 0 is Yes here, the first part in File and the first
  // command in Menu. The steps must therefore follow the order in which the session asks.
  Steps& Yes() { return Byte(0); }
  Steps& No() { return Byte(1); }
  Steps& File(int part) { return Byte(static_cast<char>(part)); }  // the input's part, from 0
  // Writes a byte that carries the length, then the text without a terminator: "80" becomes
  // kTypedLine | 2, '8', '0'. The length must stay clear of the bits of kTypedLine; the longest
  // text given here has three characters.
  Steps& Line(const std::string& text) {
    Byte(static_cast<char>(kTypedLine | text.size()));
    bytes_ += text;
    return *this;
  }
  Steps& Key(char key) { return Byte(key); }
  // Points into this object, and the seeds use temporary Steps, so the bytes must be copied before
  // the full expression ends, as filling a std::string or a Seed does.
  const std::string& Bytes() const { return bytes_; }

 private:
  Steps& Byte(char byte) {
    bytes_ += byte;
    return *this;
  }
  const FuzzTarget& target_;
  std::string bytes_;
};

const std::vector<TestField> kFields = {
    {"NAME", 'C', 12}, {"AMOUNT", 'N', 8}, {"BORN", 'D', 8}, {"OK", 'L', 1}};

std::string Dbase3() {
  // One live record, one flagged '*' as deleted, and one with a negative amount, a '?' logical and
  // a byte above 0x7F. The escape \xFC ends at the l, which is no hex digit.
  return Dbase3Table(kFields,
                     {TestRecord(' ', kFields, {"Meyer", "   12.50", "19610203", "T"}),
                      TestRecord('*', kFields, {"Deleted", "1", "20000101", "F"}),
                      TestRecord(' ', kFields, {"M\xFCller", "-3", "19991231", "?"})});
}

std::string Dbase3Memo() {
  std::vector<TestField> fields = {{"TITLE", 'C', 10}, {"NOTE", 'M', 10}};
  // A memo field holds a block number as ten right-aligned characters, not the text. 0x83 is the
  // dBASE III signature of a table with memos.
  return Dbase3Table(fields, {TestRecord(' ', fields, {"First", "         1"})}, 0x83);
}

std::string Dbase2() {
  std::vector<TestField> fields = {{"CODE", 'C', 5}, {"QTY", 'N', 4}};
  return Dbase2Table(
      fields, {TestRecord(' ', fields, {"AB1", "  10"}), TestRecord(' ', fields, {"CD2", "   7"})});
}

std::string FixedLines() {
  std::string text;
  // Pads the number to three digits so that each line has 20 bytes: 7 gives "REC007", 12 bytes of
  // text and CR LF. The count must stay below 1000, as 3 - 4 would wrap around.
  for (int i = 1; i <= 12; ++i)
    text += "REC" + std::string(3 - std::to_string(i).size(), '0') + std::to_string(i) +
            " some text  \r\n";
  return text;
}

std::string Semicolons() { return "Anna;Berlin;12\r\nBernd;Bonn;7\r\nCarla;Celle;3;x\r\n"; }

std::string Ebcdic() {
  // "HELLO WORLD" in EBCDIC, padded with EBCDIC blanks to 80 bytes, three times.
  std::string record = "\xC8\xC5\xD3\xD3\xD6\x40\xE6\xD6\xD9\xD3\xC4";
  // No line end shows where a record stops, so the seeds that open this data type the length 80.
  record.resize(80, '\x40');
  return record + record + record;
}

std::string Structure() {
  // The field lengths 5 + 7 + 2 add up to the record length of 14, and the file name is that of
  // the "structure" target's second part.
  return "File Name        :  data.txt\r\nNumber of Records:  3\r\nSize of File     :  "
         "46\r\nLength Record    :  14\r\nField #  1:    5\r\nField #  2:    7\r\n"
         "Field #  3:    2\r\n";
}

std::string Flipped() {
  std::string table(256, '\0');
  // Flipping the top bit maps 'A' (0x41) to 0xC1 and 0xC1 back to 'A', so no two bytes share a
  // result.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(i ^ 0x80);
  return table;
}

// A copybook of text, zoned, packed and binary fields, an OCCURS, a REDEFINES and FILLER.
std::string Copybook() {
  // The leading blanks matter: in fixed-format COBOL, level 01 starts at column 8 and these fields
  // at column 12. ALT lies over FILLER and adds no bytes.
  return "       01  ORDER-RECORD.\n"
         "           05  ORDER-NO      PIC 9(6).\n"
         "           05  CUSTOMER      PIC X(10).\n"
         "           05  AMOUNT        PIC S9(5)V99 COMP-3.\n"
         "           05  QTY           PIC S9(4) COMP.\n"
         "           05  CODES         PIC X(2) OCCURS 2 TIMES.\n"
         "           05  FILLER        PIC X(2).\n"
         "           05  ALT REDEFINES FILLER PIC 99.\n";
}

// Two records of that copybook: 6 + 10 + 4 + 2 + 4 + 2 bytes.
std::string CopybookRecords() {
  std::string record =
      "\xF0\xF0\xF1\xF2\xF3\xF4\xC1\xC2\xC3\x40\x40\x40\x40\x40\x40\x40"
      "\x01\x23\x45\x6D\x00\x0A\xC1\xC1\xC2\xC2\x40\x40";
  return record + record;
}

// The entries of `files` get their names by position from the target's list, so a seed that needs
// a later file must also fill the places before it.
struct Seed {
  std::string target;
  std::string name;
  std::string answers;
  std::vector<std::string> files;
};

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  auto dbase = [] { return Steps("dbase"); };
  // Shared by three tables: record 2 exists in those of three and two records, but lies past the
  // end of the memo table, which has one.
  std::string browse = dbase()
                           .Menu(kOpenDbase)
                           .File(0)
                           .Menu(kForward)
                           .Menu(kForward)
                           .Menu(kBackward)
                           .Menu(kGoto)
                           .Line("2")
                           .Menu(kInfoStruc)
                           .Menu(kPrintStruc)
                           .Yes()
                           .Bytes();
  std::string convert = dbase()
                            .Menu(kAppendRunNo)
                            .Yes()
                            .Line("5")
                            .Menu(kOpenDbase)
                            .File(0)
                            .Menu(kConvertDbase)
                            .Yes()
                            .Bytes();
  seeds.push_back({"dbase", "browse3", browse, {Dbase3()}});
  seeds.push_back({"dbase", "memo", browse, {Dbase3Memo()}});
  seeds.push_back({"dbase", "browse2", browse, {Dbase2()}});
  seeds.push_back({"dbase", "convert3", convert, {Dbase3()}});
  // One record per file, so the table's two records go to separate files.
  seeds.push_back({"dbase",
                   "split",
                   dbase()
                       .Menu(kSplitFile)
                       .Yes()
                       .Line("1")
                       .Menu(kOpenDbase)
                       .File(0)
                       .Menu(kConvertDbase)
                       .Yes()
                       .Bytes(),
                   {Dbase2()}});

  auto structure = [] { return Steps("structure"); };
  // The Yes after the data file goes with the loaded structure; seeds that open data without a
  // structure or copybook have none there.
  seeds.push_back({"structure",
                   "load",
                   structure()
                       .Menu(kOpenStructure)
                       .File(0)
                       .Menu(kOpenDataFile)
                       .File(1)
                       .Yes()
                       .Menu(kInfoStruc)
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {Structure(), Semicolons()}});
  // This session does not open the structure file; Structure() only makes the data part 1. After
  // kMakeFix, the line gives the field delimiter and No declines a text delimiter. The third
  // record has four fields against the first one's three, a difference for the error log.
  seeds.push_back({"structure",
                   "search",
                   structure()
                       .Menu(kVariableRecLength)
                       .Yes()
                       .Menu(kErrorLog)
                       .Yes()
                       .Menu(kOpenDataFile)
                       .File(1)
                       .Line(";")
                       .Menu(kMakeFix)
                       .Yes()
                       .Yes()
                       .Line(";")
                       .No()
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {Structure(), Semicolons()}});

  auto tables = [] { return Steps("tables"); };
  seeds.push_back({"tables",
                   "ebcdic",
                   tables()
                       .Menu(kEbcdic)
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Line("80")
                       .Menu(kEbcToAsc)
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {Ebcdic()}});
  // The second part replaces the shipped customer.con. Line ends go through the table too: CR LF
  // comes out as 0x8D 0x8A.
  seeds.push_back({"tables",
                   "customer",
                   tables()
                       .Menu(kCustomer)
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kForward)
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {FixedLines(), Flipped()}});
  // Fills all six parts, so each of the five tables is replaced. The translation changes after the
  // conversion, so the sample runs under another one.
  seeds.push_back({"tables",
                   "ansi",
                   tables()
                       .Menu(kAnsToEbc)
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kPrefix)
                       .Line("PRE")
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Menu(kAnsToAsc)
                       .Menu(kSample)
                       .Bytes(),
                   {FixedLines(), Flipped(), Flipped(), Flipped(), Flipped(), Flipped()}});

  auto records = [] { return Steps("records"); };
  // This target's list has no conversion, so its seeds can only browse; Menu(kConvertDataFile)
  // would abort.
  seeds.push_back({"records",
                   "fixed",
                   records()
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kForward)
                       .Menu(kForward)
                       .Menu(kBackward)
                       .Menu(kGoto)
                       .Line("7")
                       .Menu(kPosition)
                       .Menu(kInfoStruc)
                       .Bytes(),
                   {FixedLines()}});
  // The data has no CR or LF at all: only the semicolons separate its seven words.
  seeds.push_back({"records",
                   "variable",
                   records()
                       .Menu(kVariableRecLength)
                       .No()
                       .Line("59")
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Line(";")
                       .Menu(kForward)
                       .Menu(kGoto)
                       .Line("2")
                       .Bytes(),
                   {"one;two;three;four;five;six;seven;"}});
  seeds.push_back({"records",
                   "nolf",
                   records()
                       .Menu(kEbcdic)
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Line("80")
                       .Menu(kForward)
                       .Menu(kBackward)
                       .Bytes(),
                   {Ebcdic()}});

  auto convert2 = [] { return Steps("convert"); };
  // Twelve lines split at four records a file make three files.
  seeds.push_back({"convert",
                   "runno",
                   convert2()
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kAppendRunNo)
                       .Yes()
                       .Line("1")
                       .Menu(kSplitFile)
                       .Yes()
                       .Line("4")
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {FixedLines()}});
  seeds.push_back({"convert",
                   "makefix",
                   convert2()
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kMakeFix)
                       .Yes()
                       .Yes()
                       .Line(";")
                       .No()
                       .Menu(kSuffix)
                       .Line("END")
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {Semicolons()}});
  // Moves from a data file to a dBASE table without a close in between. 27 is Esc, written as a
  // bare byte with no length before it.
  seeds.push_back({"convert",
                   "sample",
                   convert2()
                       .Menu(kOpenDataFile)
                       .File(0)
                       .Menu(kForward)
                       .Menu(kSample)
                       .Yes()
                       .Line("3")
                       .Menu(kOpenDbase)
                       .File(1)
                       .Menu(kConvertDbase)
                       .Key(27)
                       .Yes()
                       .Bytes(),
                   {FixedLines(), Dbase3()}});

  auto copybook = [] { return Steps("copybook"); };
  // The copybook is opened before the data it describes. The third part, fields.str, is left out,
  // which works only because it is the last.
  seeds.push_back({"copybook",
                   "text",
                   copybook()
                       .Menu(kOpenCopybook)
                       .File(0)
                       .Menu(kOpenDataFile)
                       .File(1)
                       .Yes()
                       .Menu(kInfoStruc)
                       .Menu(kEbcToAsc)
                       .Menu(kConvertDataFile)
                       .Yes()
                       .Bytes(),
                   {Copybook(), CopybookRecords()}});
  seeds.push_back({"copybook",
                   "csv",
                   copybook()
                       .Menu(kOpenCopybook)
                       .File(0)
                       .Menu(kOpenDataFile)
                       .File(1)
                       .Yes()
                       .Menu(kExportCsv)
                       .Yes()
                       .Bytes(),
                   {Copybook(), CopybookRecords()}});

  // This target parses its answers as a replay script, so the free functions write script text
  // here; Steps would abort at its first Menu. File names stay plain because the target does not
  // run a script whose names start with a slash or contain "..".
  seeds.push_back({"script",
                   "convert",
                   Menu(kEbcdic) + Menu(kOpenDataFile) + File("data.dat") + Line("80") +
                       Menu(kEbcToAsc) + Menu(kAppendRunNo) + Yes() + Yes() +
                       Menu(kConvertDataFile) + Yes() + Show() + Menu(kExit),
                   {Ebcdic(), Dbase3()}});
  // FixedLines() only holds the place of data.dat, since table.dbf is the second part. The doubled
  // backslash passes the four characters \x3C to Keys, not the '<' that C++ would make of them.
  seeds.push_back({"script",
                   "dbase",
                   Menu(kOpenDbase) + File("table.dbf") + Show() + Menu(kForward) + Menu(kGoto) +
                       Line("2") + Keys("<Esc>x\\x3C") + Polls(2) + Menu(kConvertDbase) + Yes() +
                       Close(),
                   {FixedLines(), Dbase3()}});
  // Dbase2() only holds the second place, so that Structure() becomes fields.str. In the last line
  // \xC4 reaches the script as an escape, while C3 and 84 are raw bytes.
  seeds.push_back({"script",
                   "structure",
                   // A comment, and a line with leading blanks and escapes, as scripts may have.
                   "# a loaded structure\n" + Menu(kOpenStructure) + File("fields.str") + Ok() +
                       Menu(kOpenDataFile) + File("data.dat") + Yes() + "  " + Menu(kInfoStruc) +
                       Line("\\s\\t\\\\\\xC4\xC3\x84"),
                   {Semicolons(), Dbase2(), Structure()}});
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tessaro-fuzz-seeds FOLDER\n", stderr);
    return 64;
  }
  for (const Seed& seed : Seeds()) {
    fs::path folder = fs::path(argv[1]) / seed.target;
    // An existing folder is no error, so the tool can run again; seeds of the same name are
    // written over and other files stay.
    fs::create_directories(folder);
    // Binary mode keeps CR LF and control bytes as built on platforms whose text mode changes
    // them. Names must differ within a target, or the later seed replaces the earlier.
    std::ofstream(folder / seed.name, std::ios::binary)
        << JoinFuzzInput({seed.answers, seed.files});
  }
}
