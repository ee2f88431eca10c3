// COBOL copybooks (kOpenCopybook): loading and refusing them, data files opened by them, their
// layout rows, the fixed text conversion and EBCDIC records made from delimited ones. The numbers'
// bytes come from an encoder of this file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "copybook/copybook.h"
#include "copybook/number_decode.h"
#include "dbase_builder.h"
#include "iconv_text.h"
#include "replay_harness.h"
#include "structure_text.h"
#include "test_steps.h"
#include "transcript.h"

namespace {

// --- An independent encoder of mainframe numbers. --------------------------------------------

// EBCDIC (code page 037) of the characters the tests use.
std::string Ebcdic(const std::string& text) {
  std::string bytes;
  // Letters lie in three separate runs, A-I, J-R and S-Z, so each run is offset from its own first
  // letter: K is 0xD1 + 1 = 0xD2.
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      bytes += static_cast<char>(0xF0 + (c - '0'));
    } else if (c >= 'A' && c <= 'I') {
      bytes += static_cast<char>(0xC1 + (c - 'A'));
    } else if (c >= 'J' && c <= 'R') {
      bytes += static_cast<char>(0xD1 + (c - 'J'));
    } else if (c >= 'S' && c <= 'Z') {
      // The third run starts at 0xE2, not 0xE1, so it cannot continue the pattern of the two runs
      // before it.
      bytes += static_cast<char>(0xE2 + (c - 'S'));
    } else if (c == '-') {
      bytes += '\x60';
    } else if (c == '+') {
      bytes += '\x4E';
    } else if (c == ';') {
      bytes += '\x5E';
    } else {
      // Whatever has no branch above, lower-case letters, points and commas included, becomes an
      // EBCDIC blank without notice. Expected data holding such characters has to be made with
      // Encoded instead.
      bytes += '\x40';
    }
  }
  return bytes;
}

// Trailing and Leading overlay the sign on a digit and keep the length; the two Separate forms
// make the number one byte longer. With None the `negative` argument of Zoned has no effect.
enum class Sign { None, Trailing, Leading, TrailingSeparate, LeadingSeparate };

// Zoned decimal: F zones, the sign in the zone of the last (or first) digit or in a byte of its
// own.
std::string Zoned(const std::string& digits, bool negative, Sign sign) {
  std::string bytes;
  for (char d : digits) bytes += static_cast<char>(0xF0 | (d - '0'));
  // The zone is the high half of the byte: D for minus, C for plus. The low half stays free for
  // the digit.
  char zone = static_cast<char>(negative ? 0xD0 : 0xC0);
  switch (sign) {
    case Sign::None:
      break;
    case Sign::Trailing:
      // Only the zone of the last byte is replaced, its digit stays: "0125" negative becomes F0 F1
      // F2 D5. The digits must not be empty, as back() needs a byte to work on.
      bytes.back() = static_cast<char>(zone | (bytes.back() & 0x0F));
      break;
    case Sign::Leading:
      // The same overlay on the first digit: "007" positive becomes C0 F0 F7.
      bytes.front() = static_cast<char>(zone | (bytes.front() & 0x0F));
      break;
    case Sign::TrailingSeparate:
      bytes += negative ? '\x60' : '\x4E';
      break;
    case Sign::LeadingSeparate:
      // The sign is a char, so the addition puts it in front of the digits already encoded.
      bytes = (negative ? '\x60' : '\x4E') + bytes;
      break;
  }
  return bytes;
}

// Packed decimal of `digits` digits: an odd number of nibbles, then the sign nibble.
std::string Packed(const std::string& digits, bool negative, bool isSigned) {
  // With the sign nibble added, an odd count of digits fills whole bytes, so an even count gets a
  // leading zero: "001250" becomes "0001250", which without a sign is 00 01 25 0F.
  std::string nibbles = digits.size() % 2 == 0 ? "0" + digits : digits;
  std::string bytes;
  // The count is odd here, so the loop pairs the digits and leaves the last one over; that one
  // shares its byte with the sign below.
  for (size_t i = 0; i + 1 < nibbles.size(); i += 2) {
    bytes += static_cast<char>((nibbles[i] - '0') << 4 | (nibbles[i + 1] - '0'));
  }
  // F marks a picture without S, D a minus and C a plus. An unsigned number therefore ignores
  // `negative`.
  int sign = !isSigned ? 0xF : negative ? 0xD : 0xC;
  bytes += static_cast<char>((nibbles.back() - '0') << 4 | sign);
  return bytes;
}

// Big-endian two's complement of `size` bytes.
std::string Binary(int64_t value, int size) {
  std::string bytes(size, '\0');
  // Converting to unsigned gives the two's complement bits of a negative value and makes the
  // shifts below well defined: -2 in two bytes comes out as FF FE.
  auto bits = static_cast<uint64_t>(value);
  // Filled from the last byte backwards, which puts the lowest eight bits at the end. Bits beyond
  // `size` bytes are dropped, so the caller must choose a size that holds the value.
  for (int i = size - 1; i >= 0; --i) {
    bytes[i] = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
  return bytes;
}

// --- Running the program. ---------------------------------------------------------------------

struct Folder : TempDir {
  // Done on construction, so the tables are installed before a test can start the program in the
  // folder.
  Folder() { InstallTables(); }
};

// For scripts that must end with status 0. The check is an EXPECT, so after a failure the caller
// still gets the transcript to look into. Tests that set environment variables call RunReplay
// themselves.
ReplayResult Replay(const Folder& dir, const std::string& script) {
  ReplayResult result = RunReplay(dir.path(), script);
  EXPECT_EQ(result.status, 0) << result.diagnostics << result.transcript;
  return result;
}

// Scripts are strings joined in the order in which the program asks, so a piece includes the
// answers its menu item needs. The test must have written book.cpy into the folder before the
// replay.
const std::string kLoad = Menu(kOpenCopybook) + File("book.cpy");
const std::string kConvert = Menu(kConvertDataFile) + Yes();
const std::string kExport = Menu(kExportCsv) + Yes();

// A delimited file made fixed with the field delimiter ";" and no text delimiter.
const std::string kOpenDelimited = Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) +
                                   File("in.txt") + Yes() + Menu(kMakeFix) + Yes() + Yes() +
                                   Line(";") + No();

// --- Numbers both ways. -----------------------------------------------------------------------

struct NumberCase {
  std::string clause;  // what follows the field's name in the copybook
  std::string value;   // the typed value of the delimited file
  std::string text;    // its fixed display form
  std::string csv;     // its value text, as the CSV conversion writes it
  std::string bytes;   // its bytes, from the encoder above
};

// The order counts. A row's position gives its field name (F1, F2 and so on), ValueTextsForCsv
// takes the row at index 6 for the five-byte packed number, and the text field must stay last
// because that test leaves out the last row. The CSV texts must hold no comma or quote, or the
// joined rows in the CSV test would need quoting.
const std::vector<NumberCase> kNumbers = {
    {"PIC 9(6)", "1234", "001234", "1234", Zoned("001234", false, Sign::None)},
    {"PIC S9(3)V9", "-12.5", "-012.5", "-12.5", Zoned("0125", true, Sign::Trailing)},
    {"PIC S9(3) SIGN LEADING", "+7", "+007", "7", Zoned("007", false, Sign::Leading)},
    {"PIC S9(3) SIGN TRAILING SEPARATE",
     "-7",
     "-007",
     "-7",
     Zoned("007", true, Sign::TrailingSeparate)},
    {"PIC S9(3) SIGN IS LEADING SEPARATE CHARACTER",
     "0",
     "+000",
     "0",
     Zoned("000", false, Sign::LeadingSeparate)},
    {"PIC 9(5)V99", "99999.99", "99999.99", "99999.99", Zoned("9999999", false, Sign::None)},
    {"PIC S9(7)V99 COMP-3",
     "-1234.56",
     "-0001234.56",
     "-1234.56",
     std::string("\x00\x01\x23\x45\x6D", 5)},
    {"PIC S9(4) USAGE IS PACKED-DECIMAL", "+00042", "+0042", "42", Packed("00042", false, true)},
    {"PIC 9(4)V99 COMP-3", "12.5", "0012.50", "12.50", Packed("001250", false, false)},
    {"PIC S9(5)V99 COMP-3", "-0.00", "+00000.00", "0.00", Packed("0000000", false, true)},
    {"PIC SV99 COMP-3", ".5", "+.50", "0.50", Packed("50", false, true)},
    {"PIC S9(31) COMP-3",
     std::string(31, '9'),
     "+" + std::string(31, '9'),
     std::string(31, '9'),
     Packed(std::string(31, '9'), false, true)},
    {"PIC S9(4) COMP", "-2", "-0002", "-2", Binary(-2, 2)},
    {"PIC 9(4) BINARY", "9999", "9999", "9999", Binary(9999, 2)},
    // 0x00000A0A: two line feeds inside a record.
    {"PIC S9(9) COMP-4", "2570", "+000002570", "2570", Binary(2570, 4)},
    {"PIC S9(18) COMP-5",
     "-999999999999999999",
     "-999999999999999999",
     "-999999999999999999",
     Binary(-999999999999999999, 8)},
    {"PIC 9(10) COMP", "4294967296", "4294967296", "4294967296", Binary(4294967296, 8)},
    // P positions scale without being stored.
    {"PIC 99PP", "1200", "1200", "1200", Zoned("12", false, Sign::None)},
    {"PIC SVPP99 COMP-3", "-0.0012", "-.0012", "-0.0012", Packed("12", true, true)},
    {"PIC X(5)", "AB C", "AB C ", "AB C", Ebcdic("AB C ")},
};

std::string NumberCopybook() {
  // Seven blanks put the level number in column 8, where the statements of fixed format may begin.
  std::string text = "       01  NUMBERS.\n";
  for (size_t i = 0; i < kNumbers.size(); ++i) {
    // Numbered from 1. The CSV test builds its header from the same names, so a change here has to
    // be made there too.
    text += "           05  F" + std::to_string(i + 1) + "  " + kNumbers[i].clause + ".\n";
  }
  return text;
}

// Takes the encoder's bytes through the EBCDIC to ASCII conversion and compares them with the
// display forms, where signs, leading zeros and decimal points are written out.
TEST(CopybookNumbers, FixedTextShowsEveryUsageInDisplayForm) {
  Folder dir;
  dir.Write("book.cpy", NumberCopybook());
  std::string record;
  for (const NumberCase& c : kNumbers) record += c.bytes;
  // Two equal records with nothing between them: the second is found only if the record length
  // worked out from the copybook matches the bytes exactly. The line feeds in the COMP-4 field
  // must not count as a line end.
  dir.Write("data.ebc", record + record);
  ReplayResult result = Replay(
      dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + Menu(kEbcToAsc) + kConvert);
  EXPECT_TRUE(HasBox(result.transcript, "Structure is Open! Use it?"));
  // With the length known from the copybook, neither the missing line ends nor the length itself
  // may lead to a complaint.
  EXPECT_FALSE(HasBox(result.transcript, "No CR/LF ($0D$0A) exists or Reclength>2000!"));
  EXPECT_FALSE(HasBox(result.transcript, "Record-Length must be 1 to 2000!"));
  ASSERT_TRUE(dir.Exists("datac.dat")) << result.transcript;
  std::string out = dir.Read("datac.dat");
  // Walks through the output by the widths of the expected texts. A field of the wrong width thus
  // shifts the ones after it, and the first failure names the clause to look at.
  size_t at = 0;
  for (int line = 0; line < 2; ++line) {
    for (const NumberCase& c : kNumbers) {
      SCOPED_TRACE(c.clause);
      EXPECT_EQ(out.substr(at, c.text.size()), c.text);
      at += c.text.size();
    }
    EXPECT_EQ(out.substr(at, 2), "\r\n");
    at += 2;
  }
  // Nothing may follow the second record's line end.
  EXPECT_EQ(out.size(), at);
}

// The way back: delimited text becomes EBCDIC records that must equal the encoder's bytes.
TEST(CopybookNumbers, DelimitedValuesBecomeTheSameBytes) {
  Folder dir;
  dir.Write("book.cpy", NumberCopybook());
  std::string values;
  std::string displayForms;
  std::string expected;
  for (const NumberCase& c : kNumbers) {
    // An empty string means that no value has been added yet, so no delimiter goes in front. This
    // works because the first value and the first display form are not empty.
    values += (values.empty() ? "" : ";") + c.value;
    displayForms += (displayForms.empty() ? "" : ";") + c.text;
    expected += c.bytes;
  }
  // The first line holds the values as typed, the second the padded display forms. Both must give
  // the same bytes: "1234" and "001234" each become F0 F0 F1 F2 F3 F4.
  dir.Write("in.txt", values + "\r\n" + displayForms + "\r\n");
  ReplayResult result = Replay(dir, kLoad + kOpenDelimited + Menu(kAscToEbc) + kConvert);
  ASSERT_TRUE(dir.Exists("inc.dat")) << result.transcript;
  std::string out = dir.Read("inc.dat");
  // Asserted before the walk, since substr throws for a start beyond the end of the string. The
  // records follow each other without line ends, hence exactly twice the length.
  ASSERT_EQ(out.size(), 2 * expected.size());
  size_t at = 0;
  for (int record = 0; record < 2; ++record) {
    for (const NumberCase& c : kNumbers) {
      SCOPED_TRACE(c.clause);
      EXPECT_EQ(out.substr(at, c.bytes.size()), c.bytes);
      at += c.bytes.size();
    }
  }
}

// The rows of a CSV file as Python's csv module reads them: one line each, cells joined by "|".
std::string PythonRows(const Folder& dir, const std::string& csv) {
  // Opening with newline="" leaves the CR LF to the csv reader instead of having it translated
  // first. The paths stand in single quotes for the shell, so the folder's path must not contain
  // one.
  std::string command =
      "/usr/bin/python3 -c 'import csv, sys\n"
      "rows = csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\"))\n"
      "open(sys.argv[2], \"w\").write(\"\".join(\"|\".join(r) + \"\\n\" for r in rows))' '" +
      (dir.path() / csv).string() + "' '" + (dir.path() / "rows.txt").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir.Read("rows.txt");
}

// EBCDIC records to CSV, and the CSV made EBCDIC again by the way back.
TEST(CopybookNumbers, CsvHoldsEveryValueAndMakeFixGivesTheBytesBack) {
  Folder dir;
  dir.Write("book.cpy", NumberCopybook());
  std::string record;
  std::string header;
  std::string row;
  for (size_t i = 0; i < kNumbers.size(); ++i) {
    record += kNumbers[i].bytes;
    // The comma comes before each name but the first, so the row ends without a delimiter, as does
    // the row of values below.
    header += (i ? "," : "") + std::string("F") + std::to_string(i + 1);
    row += (i ? "," : "") + kNumbers[i].csv;
  }
  dir.Write("data.ebc", record + record);
  ReplayResult result =
      Replay(dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + kExport);
  EXPECT_TRUE(HasBox(result.transcript, "CSVFILE READY!"));
  // The conversion reports fields it could not read in a box with these words; here each field
  // holds a valid number or text.
  EXPECT_EQ(result.transcript.find("empty: record"), std::string::npos) << result.transcript;
  ASSERT_TRUE(dir.Exists("datac.csv")) << result.transcript;
  EXPECT_EQ(dir.Read("datac.csv"), header + "\r\n" + row + "\r\n" + row + "\r\n");
  // Gives the form PythonRows writes. Replacing commas is enough because no cell here holds one.
  // The text is taken by value, so the caller's header and row stay as they are.
  auto cells = [](std::string text) {
    for (char& c : text) c = c == ',' ? '|' : c;
    return text + "\n";
  };
  EXPECT_EQ(PythonRows(dir, "datac.csv"), cells(header) + cells(row) + cells(row));

  // Comma-delimited with quotes; the header row is no record.
  result = Replay(dir,
                  kLoad + Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) +
                      File("datac.csv") + Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(",") +
                      Yes() + Line("\"") + Menu(kAscToEbc) + kConvert);
  // The output's base name is the input's with a c added, so datac.csv leads to datacc.dat.
  ASSERT_TRUE(dir.Exists("datacc.dat")) << result.transcript;
  // Three CSV rows must give two records. Had the header been taken for data, the run would have
  // met names where numbers belong.
  EXPECT_EQ(dir.Read("datacc.dat"), record + record);
}

// The value text a CSV column of the field gets.
TEST(CopybookNumbers, ValueTextsForCsv) {
  // Calls the parser and the number decoder directly, without the program, so a failure here
  // points to them and not to the menus or file handling.
  Copybook copybook;
  std::string error;
  ASSERT_TRUE(ParseCopybook(NumberCopybook(), copybook, error)) << error;
  // Asserted because the loop and the last check index into the fields by the positions of
  // kNumbers.
  ASSERT_EQ(copybook.fields.size(), kNumbers.size());
  // Stops one short: the last row is the PIC X field, which is no number.
  for (size_t i = 0; i + 1 < kNumbers.size(); ++i) {
    SCOPED_TRACE(kNumbers[i].clause);
    auto bytes = reinterpret_cast<const unsigned char*>(kNumbers[i].bytes.data());
    EXPECT_EQ(NumberValueText(copybook.fields[i], bytes), kNumbers[i].csv);
  }
  const unsigned char noNumber[] = {0x00, 0x01, 0x23, 0x45, 0x65};  // no sign nibble
  // Index 6 is PIC S9(7)V99 COMP-3, five bytes like the array. Its last nibble is 5, a digit where
  // the sign must stand, so there is no value at all rather than a zero.
  EXPECT_EQ(NumberValueText(copybook.fields[6], noNumber), std::nullopt);
}

// Bytes that are no number are written blank; the run goes on and counts them.
TEST(CopybookNumbers, InvalidBytesAreBlankAndCounted) {
  Folder dir;
  dir.Write("book.cpy",
            "01 R.\n"
            "  05 P PIC S9(3) COMP-3.\n"
            "  05 Z PIC S9(2).\n"
            "  05 B PIC 9(2) COMP.\n");
  // Three records of six bytes, two for each field. Strings with a zero byte are given their
  // length, as a plain literal would end at that byte. Faulty are P and Z in the second record and
  // P and B in the third, which makes four.
  std::vector<std::string> records = {
      // negative zeros read as zero
      std::string("\x00\x0D", 2) + "\xF0\xD0" + Binary(99, 2),
      // a packed digit above 9, a zoned byte outside its digits
      std::string("\x0A\x1C", 2) + "\x40\xF1" + Binary(7, 2),
      // no sign nibble; a binary value beyond the picture's two digits
      std::string("\x00\x01", 2) + "\xF1\xC2" + Binary(100, 2),
  };
  dir.Write("data.ebc", records[0] + records[1] + records[2]);
  ReplayResult result = Replay(
      dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + Menu(kEbcToAsc) + kConvert);
  // The columns are 4, 3 and 2 characters wide, and a faulty field keeps its width in blanks so
  // that the ones after it stay in place: the second line is seven blanks and then 07.
  EXPECT_EQ(dir.Read("datac.dat"),
            "+000+0099\r\n"
            "       07\r\n"
            "    +12  \r\n");
  // One box for the whole run: the total and the place of the first faulty field.
  EXPECT_TRUE(HasBox(result.transcript, "4 fields empty: record 2, P"));
  EXPECT_TRUE(HasBox(result.transcript, "DATFILE READY! INI_ALL!"));

  result = Replay(dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + kExport);
  // In CSV a faulty field is an empty cell, which keeps it apart from a real zero as in the first
  // record.
  EXPECT_EQ(dir.Read("datac.csv"), "P,Z,B\r\n0,0,99\r\n,,7\r\n,12,\r\n");
  // The order matters here too: the count comes directly before the message that the file is
  // ready.
  EXPECT_NE(
      result.transcript.find("box \"CHECK\" \"4 fields empty: record 2, P\" 0x30 -> ok\nbeep 48\n"
                             "box \"CHECK\" \"CSVFILE READY!\" 0x30 -> ok\n"),
      std::string::npos)
      << result.transcript;
}

// --- The copybook and its layout. -------------------------------------------------------------

// Columns 73 to 80 are the identification area of fixed format.
const char kFixedCopybook[] =
    "000100* ORDER RECORD                                                    ORDERS  \n"
    "000200 01  ORDER-REC.                                                   ORDERS  \n"
    "000300     05  ORDER-ID        PIC X(4).                                ORDERS  \n"
    "000400     05  AMOUNT          PIC S9(5)V99 COMP-3 VALUE ZERO.          ORDERS  \n"
    "000500     05  LINES OCCURS 2 TIMES INDEXED BY LX.                      ORDERS  \n"
    "000600         10  QTY         PIC 9(3) COMP.                           ORDERS  \n"
    "000700         10  FILLER      PIC X.                                   ORDERS  \n"
    "000800     05  LINE-TEXT REDEFINES LINES PIC X(6).                      ORDERS  \n"
    "000900     05  STATUS-CODE     PIC X.                                   ORDERS  \n"
    "001000         88  OPEN-ORDER  VALUE 'O' 'P'.                           ORDERS  \n"
    "001100     05  PIC X(2).                                                ORDERS  \n";

// The same record as above in free format: lower case, CR LF line ends, a clause carried on to the
// next line, OCCURS without TIMES and trailing comments. The names must still come out in upper
// case, as both copybooks are compared with one layout.
const char kFreeCopybook[] =
    "*> order record\r\n"
    "01 order-rec.\r\n"
    "   05 order-id pic x(4).\r\n"
    "   05 amount picture is s9(5)v99\r\n"
    "      usage is packed-decimal.  *> in cents\r\n"
    "   05 lines occurs 2.\r\n"
    "      10 qty pic 999 binary.\r\n"
    "      10 filler pic x.\r\n"
    "   05 line-text redefines lines pic x(6).\r\n"
    "   05 status-code pic x.\r\n"
    "      88 open-order value \"O\".\r\n"
    "   05 filler pic xx.\r\n";

// Positions count from 1. AMOUNT has 7 digits and a sign nibble, so 4 bytes, and shows as 9
// characters: sign, 5 digits, point, 2 digits. LINES takes 2 times 3 bytes, 9 to 14; LINE-TEXT
// lies over them and so gets neither a number nor a place in the text. The level 88 name takes no
// space and has no row.
const char kOrderLayout[] =
    "|    #  Name          Offset  Length  Usage    Digits  Scale  Text at  Width\n"
    "|    1  ORDER-ID           1       4  DISPLAY                      1      4\n"
    "|    2  AMOUNT             5       4  COMP-3       7      2        5      9\n"
    "|    3  QTY_1              9       2  COMP         3      0       14      3\n"
    "|    4  FILLER            11       1  DISPLAY                     17      1\n"
    "|    5  QTY_2             12       2  COMP         3      0       18      3\n"
    "|    6  FILLER            14       1  DISPLAY                     21      1\n"
    "|       LINE-TEXT          9       6  DISPLAY                REDEFINES\n"
    "|    7  STATUS-CODE       15       1  DISPLAY                     22      1\n"
    "|    8  FILLER            16       2  DISPLAY                     23      2\n";

TEST(CopybookLayout, FixedAndFreeFormatGiveTheSameFields) {
  for (const char* copybook : {kFixedCopybook, kFreeCopybook}) {
    Folder dir;
    dir.Write("book.cpy", copybook);
    // The first Show takes the screen right after loading, the second the info screen. FirstScreen
    // looks at the former, the search below finds the latter by its cursor position.
    ReplayResult result = Replay(dir, kLoad + Show() + Menu(kInfoStruc) + Show());
    std::string screen = "screen\ncursor 1 11\n" + std::string(kOrderLayout) + "end screen\n";
    EXPECT_EQ(FirstScreen(result.transcript), screen);
    // With no file open, the info screen shows the layout instead of "No File is Open!".
    EXPECT_NE(result.transcript.find("screen\ncursor 1 12\n|\n" + std::string(kOrderLayout)),
              std::string::npos)
        << result.transcript;
  }
}

struct Refusal {
  const char* copybook;
  const char* box;
};

const std::vector<Refusal> kRefusals = {
    {"01 R.\n 05 N PIC 9(2).\n 05 T OCCURS 1 TO 9 TIMES DEPENDING ON N PIC X.\n",
     "Copybook line 3: cannot read DEPENDING!"},
    {"01 R.\n 05 T OCCURS 9 DEPENDING ON N PIC X.\n", "Copybook line 2: cannot read DEPENDING!"},
    {"01 R.\n 05 F COMP-1.\n", "Copybook line 2: cannot read COMP-1!"},
    {"01 R.\n\n 05 F USAGE COMP-2.\n", "Copybook line 3: cannot read COMP-2!"},
    {"01 R.\n 05 E PIC ZZ9.99.\n", "Copybook line 2: cannot read ZZ9.99!"},
    {"01 R.\n 05 E PIC 9(5)S.\n", "Copybook line 2: cannot read 9(5)S!"},
    {"01 R.\n 05 B PIC S9(19) COMP.\n", "Copybook line 2: cannot read S9(19)!"},
    {"01 R.\n 05 X PIC X(4) COMP-3.\n", "Copybook line 2: cannot read COMP-3!"},
    {"01 R.\n 05 S PIC 9(4) SIGN LEADING.\n", "Copybook line 2: cannot read SIGN!"},
    {"01 R.\n 05 B PIC S9(4) COMP SYNC.\n", "Copybook line 2: cannot read SYNC!"},
    {"01 R.\n 05 G.\n", "Copybook line 2: no PICTURE for G!"},
    {"01 R.\n 05 A PIC X.\n 05 B REDEFINES C PIC X.\n",
     "Copybook line 3: cannot read REDEFINES C!"},
    {"01 R.\n 05 T OCCURS 300 TIMES PIC X(7).\n", "Copybook line 2: T longer than 2000 bytes!"},
    {"01 R.\n 50 A PIC X.\n", "Copybook line 2: cannot read 50!"},
    {"       COPY OTHERBK.\n", "Copybook line 1: cannot read COPY!"},
    {"      * only a comment\n", "Copybook holds no field!"},
};

// Each copybook gets a folder and a run of its own, so one refusal cannot affect the next.
TEST(CopybookLayout, WhatItCannotReadIsRefusedWithItsLine) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.copybook);
    Folder dir;
    dir.Write("book.cpy", refusal.copybook);
    ReplayResult result = Replay(dir, kLoad + Menu(kInfoStruc));
    EXPECT_NE(result.transcript.find("beep 16\nbox \"ERROR\" \"" + std::string(refusal.box) +
                                     "\" 0x10 -> ok\n"),
              std::string::npos)
        << result.transcript;
    // Nothing was loaded.
    EXPECT_TRUE(HasBox(result.transcript, "No File is Open!"));
  }
}

// --- Data files opened by a copybook. ------------------------------------------------------

// Six bytes a record: a code and a binary number.
const char kSmallCopybook[] = "01 R.\n  05 CODE PIC X(2).\n  05 NUM PIC S9(9) COMP.\n";

// The code must have two characters, or the record is not six bytes long and the ones after it
// shift.
std::string SmallRecord(const std::string& code, int64_t value) {
  return Ebcdic(code) + Binary(value, 4);
}

// Records whose numbers hold line feeds and carriage returns.
std::string SmallRecords(const std::string& tail = "") {
  // 10 is stored as 00 00 00 0A and 0x0D0A as 00 00 0D 0A, a complete CR LF inside a number.
  // Splitting at line ends would tear both records apart.
  return SmallRecord("AB", 10) + tail + SmallRecord("CD", 0x0D0A) + tail + SmallRecord("EF", -1) +
         tail;
}

TEST(CopybookOpen, RecordLengthComesFromTheCopybook) {
  struct Case {
    const char* name;
    std::string data;
    const char* figures;  // rows 2 and 3 at "Structure_Read Ready!"
    const char* text;     // the fixed text conversion
  };
  // The first file has 3 times 6 bytes and one left over, which is not counted as a record. In the
  // second the CR LF belongs to the length shown, so it reads 8, yet the converted text is the
  // same for both.
  const std::vector<Case> cases = {
      {"no line ends",
       SmallRecords() + "X",
       "|\n| max. RecLength:6\n| Rec_Amount    :3\n",
       "AB+000000010\r\nCD+000003338\r\nEF-000000001\r\n"},
      {"CR LF after each record",
       SmallRecords("\r\n"),
       "|\n| max. RecLength:8\n| Rec_Amount    :3\n",
       "AB+000000010\r\nCD+000003338\r\nEF-000000001\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("book.cpy", kSmallCopybook);
    dir.Write("data.ebc", c.data);
    ReplayResult result = Replay(dir,
                                 kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + Show() +
                                     Ok() + Menu(kEbcToAsc) + kConvert);
    // Show stands before Ok in the script, so this is the screen while the message about the read
    // structure is still open.
    EXPECT_EQ(FirstScreen(result.transcript),
              "screen\ncursor 18 3\n" + std::string(c.figures) + "end screen\n");
    EXPECT_FALSE(HasBox(result.transcript, "No CR/LF ($0D$0A) exists or Reclength>2000!"));
    EXPECT_EQ(dir.Read("datac.dat"), c.text);
  }
}

// Answering No to the question whether to use the open structure must drop the copybook and read
// the file by its line ends.
TEST(CopybookOpen, NoUnloadsTheCopybook) {
  Folder dir;
  dir.Write("book.cpy", kSmallCopybook);
  dir.Write("data.ebc", SmallRecords());
  // Without it the first line feed, inside the first number, ends the first record: a bare
  // LF, so the file reads as a Unix file of 6-byte lines.
  ReplayResult result = Replay(
      dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + No() + Menu(kInfoStruc) + Show());
  EXPECT_TRUE(HasBox(result.transcript, "Structure is Open! Use it?"));
  // AB and the three zero bytes before the line feed make 5.
  EXPECT_NE(result.transcript.find("|Record Length:      5\n"), std::string::npos)
      << result.transcript;
  // The heading of the layout rows must be missing, which shows that the copybook is gone and not
  // merely unused for the length.
  EXPECT_EQ(result.transcript.find("Offset  Length"), std::string::npos) << result.transcript;
}

// The info screen and the printout add the layout rows after what they show of the file.
TEST(CopybookOpen, InfoAndPrintoutListTheFields) {
  Folder dir;
  dir.Write("book.cpy", kSmallCopybook);
  dir.Write("data.ebc", SmallRecords());
  // The program is told through TESSARO_PRINTER to write the print job to this file, which is read
  // back below.
  std::string printer = (dir.path() / "printer.out").string();
  ReplayResult result = RunReplay(dir.path(),
                                  kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() +
                                      Menu(kInfoStruc) + Show() + Menu(kPrintStruc),
                                  {{"TESSARO_PRINTER", printer}});
  ASSERT_EQ(result.status, 0) << result.diagnostics;
  const std::string rows =
      "    #  Name          Offset  Length  Usage    Digits  Scale  Text at  Width\n"
      "    1  CODE               1       2  DISPLAY                      1      2\n"
      "    2  NUM                3       4  COMP         9      0        3     10\n";
  std::string path = (dir.path() / "data.ebc").string();
  std::string screenRows;
  // Goes from line to line and ends when `at` reaches the size. The text must end with a line
  // feed: otherwise find gives npos, adding 1 wraps to 0 and the loop starts over without end.
  for (size_t at = 0; at < rows.size(); at = rows.find('\n', at) + 1) {
    // The line feed is part of the piece here, as screen rows in the transcript end with one.
    screenRows += "|" + rows.substr(at, rows.find('\n', at) + 1 - at);
  }
  EXPECT_NE(
      result.transcript.find("|Record Length:      6\n|Record Amount:      3\n|\n" + screenRows),
      std::string::npos)
      << result.transcript;
  std::string job = dir.Read("printer.out");
  std::string printedRows;
  for (size_t at = 0; at < rows.size(); at = rows.find('\n', at) + 1) {
    // Here the line feed is left out and CR LF put in its place, the line end of the print job.
    printedRows += rows.substr(at, rows.find('\n', at) - at) + "\r\n";
  }
  // The rows have a page of their own: form feed, two empty lines, the rows, form feed.
  EXPECT_NE(job.find("\x0C\r\n\r\n" + printedRows + "\x0C\r\n"), std::string::npos) << job;
}

// A structure file and a copybook replace each other; every reset of the options unloads the
// copybook.
TEST(CopybookOpen, StructureFileAndResetUnloadIt) {
  const std::string structure = StructureText("x", 1, 6, 6, {6});
  struct Case {
    const char* name;
    std::string script;
    bool layoutPrinted;
    bool structurePrinted;
  };
  // Whichever was opened last must be the one printed, and after Close neither.
  const std::vector<Case> cases = {
      {"structure file after it", kLoad + Menu(kOpenStructure) + File("data.str"), false, true},
      {"copybook after a structure file",
       Menu(kOpenStructure) + File("data.str") + kLoad,
       true,
       false},
      {"Close", kLoad + Menu(kClose), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder dir;
    dir.Write("book.cpy", kSmallCopybook);
    dir.Write("data.str", structure);
    std::string printer = (dir.path() / "printer.out").string();
    ReplayResult result =
        RunReplay(dir.path(), c.script + Menu(kPrintStruc), {{"TESSARO_PRINTER", printer}});
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    // A missing print file counts as an empty job, so a run that prints nothing fails no read and
    // both searches below simply find nothing.
    std::string job = dir.Exists("printer.out") ? dir.Read("printer.out") : "";
    // Each kind of structure is recognised by words of its own printout: the layout by its
    // heading, the structure file by its first field line.
    EXPECT_EQ(job.find("Offset  Length") != std::string::npos, c.layoutPrinted) << job;
    EXPECT_EQ(job.find("Field #  1:") != std::string::npos, c.structurePrinted) << job;
  }
}

// --- EBCDIC records from delimited ones. -------------------------------------------------------

const char kCustomerCopybook[] =
    "01 CUSTOMER.\n"
    "  05 NAME PIC X(6).\n"
    "  05 FILLER PIC X(2).\n"
    "  05 SALARY PIC S9(5)V99 COMP-3.\n";

std::string CustomerRecord(const std::string& name, const std::string& cents, bool negative) {
  // The name may have at most 6 characters: the subtraction is unsigned and would wrap for a
  // longer one. `cents` needs all seven digits without the point, "0001250" for 12.50, to fill the
  // four packed bytes and make a record of 12.
  return Ebcdic(name + std::string(6 - name.size(), ' ')) + Ebcdic("  ") +
         Packed(cents, negative, true);
}

TEST(CopybookEbcdicOut, QuotedFieldsAHeaderRowAndRunningNumbers) {
  Folder dir;
  dir.Write("book.cpy", kCustomerCopybook);
  // Only two columns for three fields: FILLER takes no value from the file and is filled with
  // blanks. The quoted name holds the delimiter itself and must stay one value.
  dir.Write("in.txt", "NAME;SALARY\r\n\"A;B\";-12.5\r\nCD;7\r\n");
  ReplayResult result =
      Replay(dir,
             kLoad + Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("in.txt") +
                 Yes() + Menu(kMakeFix) + Yes() + Yes() + Line(";") + Yes() + Line("\"") +
                 Menu(kAscToEbc) + Menu(kAppendRunNo) + Yes() + Yes() + kConvert);
  // The header row is no record: the numbers start at 1 with the first record.
  EXPECT_EQ(dir.Read("inc.dat"),
            CustomerRecord("A;B", "0001250", true) + Ebcdic("0000001") +
                CustomerRecord("CD", "0000700", false) + Ebcdic("0000002"));
}

// Making EBCDIC stops at the first bad value, unlike the way from EBCDIC, where a bad field is
// left blank and counted.
TEST(CopybookEbcdicOut, AFaultyFieldStopsTheRun) {
  struct Case {
    const char* second;  // the second record
    const char* box;
  };
  // SALARY holds five digits before the point and two after it, so 123456.00 is too long in front
  // and 1.005 behind; neither is cut or rounded. In the last case the third value has no field to
  // go to, as FILLER does not count, and is therefore named by its number.
  const std::vector<Case> cases = {
      {"CD;7x", "Record 2: Field SALARY is no number!"},
      {"CD;", "Record 2: Field SALARY is no number!"},
      {"CD;-123456.00", "Record 2: Field SALARY longer as specified!"},
      {"CD;1.005", "Record 2: Field SALARY longer as specified!"},
      {"CDEFGHI;1", "Record 2: Field NAME longer as specified!"},
      {"CD;1;X", "Record 2: Field 3 longer as specified!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Folder dir;
    dir.Write("book.cpy", kCustomerCopybook);
    // The first record ends with a delimiter and thus an empty third value. That is accepted,
    // while the X in the same place is refused.
    dir.Write("in.txt", std::string("AB    ;1.50;\r\n") + c.second + "\r\n");
    ReplayResult result = Replay(dir, kLoad + kOpenDelimited + Menu(kAscToEbc) + kConvert);
    EXPECT_NE(result.transcript.find("beep 16\nbox \"ERROR\" \"" + std::string(c.box) +
                                     "\" 0x10 -> ok\n"),
              std::string::npos)
        << result.transcript;
    // The record before the faulty one stays in the output, and nothing of the faulty one is
    // written.
    EXPECT_EQ(dir.Read("inc.dat"), CustomerRecord("AB", "0000150", false));
  }
}

// A copybook's numbers never go through the character table: a conversion without a table mode
// of its direction is refused.
TEST(CopybookEbcdicOut, OtherTranslationsAreRefused) {
  struct Case {
    std::string script;
    const char* box;
  };
  // The first two open EBCDIC data without choosing a table mode, the third reads delimited text
  // with the table for the opposite direction, and the fourth has the right table but no delimiter
  // to split the fields at.
  const std::vector<Case> cases = {
      {Menu(kOpenDataFile) + File("data.ebc") + Yes() + Menu(kAppendRunNo) + Yes() + Yes(),
       "Copybook records need EBCTOASC or EBCTOANS!"},
      {Menu(kOpenDataFile) + File("data.ebc") + Yes() + Menu(kCustomer),
       "Copybook records need EBCTOASC or EBCTOANS!"},
      {std::string(kOpenDelimited) + Menu(kEbcToAsc),
       "Copybook records need ASCTOEBC or ANSTOEBC!"},
      {Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) + File("in.txt") + Yes() +
           Menu(kAscToEbc),
       "Copybook records need a Field-Delimiter (Make_Fix)!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Folder dir;
    dir.Write("book.cpy", kCustomerCopybook);
    dir.Write("data.ebc", CustomerRecord("AB", "0000150", false));
    dir.Write("in.txt", "AB;1.50\r\n");
    ReplayResult result = Replay(dir, kLoad + c.script + kConvert);
    EXPECT_TRUE(HasBox(result.transcript, c.box)) << result.transcript;
    // The cases open either data.ebc or in.txt, so both output names are checked: a refusal must
    // come before the output file is made.
    EXPECT_FALSE(dir.Exists("datac.dat"));
    EXPECT_FALSE(dir.Exists("inc.dat"));
  }
}

// --- CSV out. ----------------------------------------------------------------------------------

// FILLER and the redefining field are left out, OCCURS gives a column each; text is decoded and
// trimmed of its trailing blanks and NULs only, and quoted where it must be.
TEST(CopybookCsv, ColumnsOfTheLayout) {
  Folder dir;
  dir.Write("book.cpy", kFixedCopybook);
  // One byte, used for both FILLER bytes inside the OCCURS group.
  const std::string filler = Ebcdic("X");
  // Encoded is used where the small encoder has no such character: lower case, comma, quote and ü.
  // The first QTY_1 is 10 and so holds a line feed byte. The second ORDER-ID is two letters and
  // two NULs, to show that these are trimmed like blanks.
  dir.Write("data.ebc",
            Encoded(" a,\"", "IBM037") + Packed("0012345", true, true) + Binary(10, 2) + filler +
                Binary(999, 2) + filler + Ebcdic("O") + Ebcdic("XX") + "\r\n" +
                Encoded("Mü", "IBM037") + std::string(2, '\0') + Packed("0000050", false, true) +
                Binary(0, 2) + filler + Binary(1, 2) + filler + Ebcdic(" ") + Ebcdic("XX") +
                "\r\n");
  ReplayResult result =
      Replay(dir, kLoad + Menu(kOpenDataFile) + File("data.ebc") + Yes() + kExport);
  // The leading blank of the first value is kept, its comma and quote make quoting necessary and
  // the quote is doubled. The blank status in the second record becomes an empty cell.
  EXPECT_EQ(dir.Read("datac.csv"),
            "ORDER-ID,AMOUNT,QTY_1,QTY_2,STATUS-CODE\r\n"
            "\" a,\"\"\",-123.45,10,999,O\r\n"
            "Mü,0.50,0,1,\r\n");
  // A reader independent of the program must get the original value back, with the quoting undone.
  EXPECT_EQ(PythonRows(dir, "datac.csv"),
            "ORDER-ID|AMOUNT|QTY_1|QTY_2|STATUS-CODE\n a,\"|-123.45|10|999|O\nMü|0.50|0|1|\n");
}

// Delimited records are read at their delimiter: with a field delimiter they are text whose
// fields fill the columns in order, without one they hold the copybook's bytes.
TEST(CopybookCsv, DelimitedRecords) {
  struct Case {
    const char* what;
    std::string data;
    std::string script;
    std::string csv;
    const char* box;
  };
  // In the text case numbers are written anew with the scale of the field, so -12.5 becomes
  // -12.50, and 7x gives an empty cell instead of stopping the run. In the second case the short
  // record ends after two bytes of NAME: what is there is kept, and SALARY, which is missing, is
  // counted as empty.
  const std::vector<Case> cases = {
      {"text fields",
       "AB    ;1.50\r\n\"A;B\";-12.5\r\n  CD;7x\r\n",
       Menu(kMakeFix) + Yes() + Yes() + Line(";") + Yes() + Line("\""),
       "NAME,SALARY\r\nAB,1.50\r\nA;B,-12.50\r\n  CD,\r\n",
       "1 field empty: record 3, SALARY"},
      {"EBCDIC records, the second short",
       CustomerRecord("AB", "0000150", false) + "\r\n" + Ebcdic("CD") + "\r\n" +
           CustomerRecord("EF", "0000007", true) + "\r\n",
       "",
       "NAME,SALARY\r\nAB,1.50\r\nCD,\r\nEF,-0.07\r\n",
       "1 field empty: record 2, SALARY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder dir;
    dir.Write("book.cpy", kCustomerCopybook);
    dir.Write("in.txt", c.data);
    ReplayResult result = Replay(dir,
                                 kLoad + Menu(kVariableRecLength) + Yes() + Menu(kOpenDataFile) +
                                     File("in.txt") + Yes() + c.script + kExport);
    // Both cases have three records and no header row in the input; the header of the CSV comes
    // from the copybook's names.
    EXPECT_EQ(dir.Read("inc.csv"), c.csv);
    EXPECT_TRUE(HasBox(result.transcript, c.box)) << result.transcript;
  }
}

}  // namespace
