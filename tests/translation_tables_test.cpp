// The shipped .con tables and the tool that makes them, compared with iconv itself.
#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "replay_harness.h"
#include "test_steps.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTableFiles[] = {
    "ebctoans.con", "anstoebc.con", "ebctoasc.con", "asctoebc.con", "customer.con"};

// iconv's nearest forms depend on the locale; the tables are made under C.UTF-8.
class NearestFormLocale {
 public:
  NearestFormLocale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    previous_ = uselocale(locale_);
  }
  ~NearestFormLocale() {
    uselocale(previous_);
    freelocale(locale_);
  }

 private:
  locale_t locale_;
  locale_t previous_;
};

// One byte through iconv; nothing when iconv refuses it or gives more than one byte.
std::optional<unsigned char> Iconv(const std::string& from, const std::string& to, int byte) {
  iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv lacks " << from << " or " << to;
    return std::nullopt;
  }
  char in = static_cast<char>(byte);
  char out[16];
  char* inPtr = &in;
  size_t inLeft = 1;
  char* outPtr = out;
  size_t outLeft = sizeof out;
  bool ok = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            iconv(converter, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!ok || outPtr - out != 1) return std::nullopt;
  return static_cast<unsigned char>(out[0]);
}

// iconv's nearest form of a byte, when it is one byte and not the "?" of a failed guess.
std::optional<unsigned char> Nearest(const std::string& from, const std::string& to, int byte) {
  NearestFormLocale locale;
  std::optional<unsigned char> nearest = Iconv(from, to + "//TRANSLIT", byte);
  if (nearest && nearest == Iconv("ASCII", to, '?')) return std::nullopt;
  return nearest;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ByteTable ReadTable(const fs::path& file) {
  std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes.size(), 256u) << file;
  ByteTable table{};
  for (size_t i = 0; i < bytes.size() && i < 256; ++i) table[i] = bytes[i];
  return table;
}

struct TableSet {
  ByteTable ebcToAns, ansToEbc, ebcToAsc, ascToEbc, customer;
};

TableSet ReadTableSet(const fs::path& folder) {
  return {ReadTable(folder / "ebctoans.con"),
          ReadTable(folder / "anstoebc.con"),
          ReadTable(folder / "ebctoasc.con"),
          ReadTable(folder / "asctoebc.con"),
          ReadTable(folder / "customer.con")};
}

// Runs the table tool in `dir` with `arguments`; returns its exit status.
int RunTool(const fs::path& dir, const std::string& arguments) {
  std::string command =
      "cd '" + dir.string() + "' && " + TESSARO_TABLE_TOOL + " " + arguments + " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Wherever iconv maps a byte, the tables map it the same way; the ANSI pair is a bijection.
void ExpectAgreementWithIconv(const TableSet& tables, const std::string& ebcdic) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(ebcdic + " byte " + std::to_string(b));
    EXPECT_EQ(tables.ebcToAns[b], Iconv(ebcdic, "WINDOWS-1252", b).value_or(tables.ebcToAns[b]));
    EXPECT_EQ(tables.ansToEbc[b], Iconv("WINDOWS-1252", ebcdic, b).value_or(tables.ansToEbc[b]));
    EXPECT_EQ(tables.ebcToAsc[b], Iconv(ebcdic, "IBM437", b).value_or(tables.ebcToAsc[b]));
    EXPECT_EQ(tables.ascToEbc[b], Iconv("IBM437", ebcdic, b).value_or(tables.ascToEbc[b]));
    EXPECT_EQ(tables.ebcToAns[tables.ansToEbc[b]], b);
    EXPECT_EQ(tables.ansToEbc[tables.ebcToAns[b]], b);
    EXPECT_EQ(tables.customer[b], b);
  }
}

TEST(TranslationTables, ShippedSetAgreesWithIconvForEveryByte) {
  const fs::path data = fs::path(TESSARO_SOURCE_DIR) / "data";
  const TableSet tables = ReadTableSet(data);
  ExpectAgreementWithIconv(tables, "IBM037");
  // Where iconv has no exact mapping: the nearest form, else the same-numbered byte (for an
  // EBCDIC character its own number, which ISO-8859-1 gives; towards EBCDIC the source byte).
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    if (!Iconv("IBM037", "WINDOWS-1252", b)) {
      EXPECT_EQ(tables.ebcToAns[b], Iconv("IBM037", "ISO-8859-1", b));
    }
    if (!Iconv("IBM037", "IBM437", b)) {
      auto nearest = Nearest("IBM037", "IBM437", b);
      EXPECT_EQ(tables.ebcToAsc[b], nearest ? *nearest : *Iconv("IBM037", "ISO-8859-1", b));
    }
    if (!Iconv("IBM437", "IBM037", b)) {
      auto nearest = Nearest("IBM437", "IBM037", b);
      EXPECT_EQ(tables.ascToEbc[b], nearest ? *nearest : b);
    }
  }
}

TEST(TranslationTables, FallbackExamples) {
  const TableSet tables = ReadTableSet(fs::path(TESSARO_SOURCE_DIR) / "data");
  // The C1 controls keep their numbers: EBCDIC 0x20 is U+0080, 0x15 is NEL (U+0085).
  EXPECT_EQ(tables.ebcToAns[0x20], 0x80);
  EXPECT_EQ(tables.ebcToAns[0x15], 0x85);
  EXPECT_EQ(tables.ebcToAsc[0x20], 0x80);
  // The euro sign of Windows-1252 (0x80) has no EBCDIC character: it takes U+0080's place.
  EXPECT_EQ(tables.ansToEbc[0x80], 0x20);
  // Nearest forms towards IBM437: A-grave becomes A; the box line becomes a bar.
  EXPECT_EQ(tables.ebcToAsc[0x64], 'A');
  EXPECT_EQ(tables.ascToEbc[0xB3], 0x4F);
  // No nearest form: the shade block keeps its number.
  EXPECT_EQ(tables.ascToEbc[0xB0], 0xB0);
}

TEST(TranslationTables, RegeneratingGivesTheShippedBytes) {
  // IBM037 into the working directory is the default.
  TempDir dir;
  ASSERT_EQ(RunTool(dir.path(), ""), 0);
  const fs::path data = fs::path(TESSARO_SOURCE_DIR) / "data";
  for (const char* name : kTableFiles) EXPECT_EQ(dir.Read(name), ReadFile(data / name)) << name;
}

TEST(TranslationTables, OtherCodePagesAgreeWithIconv) {
  for (const char* codePage : {"IBM273", "IBM500", "IBM1047", "IBM1141"}) {
    TempDir dir;
    ASSERT_EQ(RunTool("/", std::string(codePage) + " " + dir.path().string()), 0) << codePage;
    ExpectAgreementWithIconv(ReadTableSet(dir.path()), codePage);
  }
}

// Code Page (kCodePage), IBM273: the four EBCDIC tables go to the user's folder; customer.con there
// is the user's own and stays.
TEST(TranslationTables, CodePageCommandWritesIconvsTables) {
  TempDir start;
  TempDir config;
  const std::string own(256, 'x');
  start.Write("customer.con", own);
  config.Write("tessaro/customer.con", own);
  ReplayResult run = RunReplay(
      start.path(), Menu(kCodePage) + Line("2"), {{"XDG_CONFIG_HOME", config.path().string()}});
  ASSERT_EQ(run.status, 0) << run.diagnostics;
  EXPECT_EQ(config.Read("tessaro/customer.con"), own);
  TableSet tables = ReadTableSet(config.path() / "tessaro");
  for (int b = 0; b < 256; ++b) tables.customer[b] = b;
  ExpectAgreementWithIconv(tables, "IBM273");
  EXPECT_EQ(tables.ebcToAns[0xC0], 0xE4);  // a-umlaut
}

TEST(TranslationTables, ToolRefusesAnUnknownCodePage) {
  TempDir dir;
  EXPECT_EQ(RunTool(dir.path(), "NO-SUCH-PAGE"), 1);
  EXPECT_FALSE(dir.Exists("ebctoans.con"));
  EXPECT_EQ(RunTool(dir.path(), "--help"), 64);
}

}  // namespace
