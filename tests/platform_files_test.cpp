// The file layer in-process: TextFile and ByteFile, their error codes, the printer,
// directories and code pages.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "replay_harness.h"

namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt removes) an environment variable for the scope of a test.
class ScopedEnv {
 public:
  // The old value is copied before the change, because `setenv` and `unsetenv` may invalidate the
  // pointer that `getenv` gave.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the old value or removes the variable if there was none. Several objects in one
  // scope are undone in reverse order, so even two for the same name end at the first state.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer without a copy, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set, which differs from a variable set to an empty text.
  std::optional<std::string> old_;
};

std::string PathIn(const TempDir& dir, const std::string& name) {
  return (dir.path() / name).string();
}

struct ReadLineCase {
  const char* what;
  std::string bytes;
  // The most bytes kept of a line; the rest up to the line end is read and dropped.
  size_t maxLength;
  std::vector<std::string> lines;  // then TextEof is true
};

// Reads each file until `TextEof`, so a case checks the number of lines as well as their bytes: a
// last line without a line end counts, while a line end at the end of the file opens no further
// line.
TEST(PlatformFilesTest, TextReadLineFollowsTheLineRules) {
  const std::string longLine(65535, 'x');  // its CR ends the first buffer, its LF begins the next
  // The first line end decides what the later ones mean: after "AB\r\n" a bare LF is data, after
  // "AB\n" a CR is. In the 2000-byte case the LF is at offset 2000, just behind the bytes that
  // decide, so it stays data. Literals with a NUL need an explicit length, and those with \x1A are
  // split so that a following letter such as D is not read as a hex digit.
  const ReadLineCase cases[] = {
      {"CR LF ends a line", "AB\r\nCD\r\n", 80, {"AB", "CD"}},
      {"CR alone ends a line", "AB\rCD", 80, {"AB", "CD"}},
      {"LF alone is part of a line after a CR", "AB\r\nCD\nEF\r\n", 80, {"AB", "CD\nEF"}},
      {"a first bare LF makes a Unix text", "AB\nCD\r\nEF", 80, {"AB", "CD\r", "EF"}},
      {"a Unix text's empty lines", "\n\nX\n", 80, {"", "", "X"}},
      {"no line end within 2000 bytes: CR ends lines",
       std::string(2000, 'x') + "\nA\r\n",
       2010,
       {std::string(2000, 'x') + "\nA"}},
      {"only one LF goes with the CR", "AB\r\n\nCD", 80, {"AB", "\nCD"}},
      {"CR CR LF is two line ends", "AB\r\r\nCD", 80, {"AB", "", "CD"}},
      {"empty lines", "\r\n\r\nX", 80, {"", "", "X"}},
      {"Ctrl+Z ends the file",
       "AB\r\nC\x1A"
       "D\r\nEF",
       80,
       {"AB", "C"}},
      {"Ctrl+Z at the start",
       "\x1A"
       "AB",
       80,
       {}},
      {"the rest of a longer line is skipped", "ABCDEFG\r\nHI\r\n", 3, {"ABC", "HI"}},
      {"maximum 0 skips whole lines", "ABC\r\nDE", 0, {"", ""}},
      {"NUL bytes are kept", std::string("A\0B\r\n", 5), 80, {std::string("A\0B", 3)}},
      {"an empty file", "", 80, {}},
      {"CR LF across the buffer boundary", longLine + "\r\nX", 10, {"xxxxxxxxxx", "X"}},
      {"a line longer than the buffer", longLine + "yz\r\nX", 70000, {longLine + "yz", "X"}},
  };
  for (const ReadLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("in.txt", c.bytes);
    TextFile file;
    TextOpenRead(file, PathIn(dir, "in.txt"));
    std::vector<std::string> lines;
    while (!TextEof(file)) lines.push_back(TextReadLine(file, c.maxLength));
    EXPECT_EQ(lines, c.lines);
    // Reading on at the end must neither fail nor change the end state. For the empty file, and
    // for the one that starts with Ctrl+Z, this is the first read.
    EXPECT_EQ(TextReadLine(file, c.maxLength), "") << "a read at the end gives an empty line";
    EXPECT_TRUE(TextEof(file));
    TextClose(file);
  }
}

// Read by characters, a Ctrl+Z in the file is a byte like the others and does not end it, unlike
// in `TextReadLine`. The 26 past the end is the same value, so only `TextEof` tells the two apart.
TEST(PlatformFilesTest, TextReadCharGivesEveryByteThenCtrlZ) {
  TempDir dir;
  dir.Write("table.con", std::string("A\x1A\r\n\0", 5));
  TextFile file;
  TextOpenRead(file, PathIn(dir, "table.con"));
  std::vector<int> got;
  // Eight reads over five bytes: the last three are past the end and give 26 each time.
  for (int i = 0; i < 8; ++i) got.push_back(TextReadChar(file));
  EXPECT_EQ(got, (std::vector<int>{'A', 26, '\r', '\n', 0, 26, 26, 26}));
  EXPECT_TRUE(TextEof(file));
  TextClose(file);
}

// The width is a minimum: 42 in 5 gives three blanks and the number, while -5000000000 has 11
// characters and is written whole despite its width of 3. Width 0 adds no blanks.
TEST(PlatformFilesTest, TextWriteRightAlignsAndEndsLinesWithCrLf) {
  TempDir dir;
  TextFile file;
  TextCreate(file, PathIn(dir, "out.txt"));
  TextWrite(file, 42, 5);
  // The value does not fit in 32 bits, so it shows that numbers are written with all 64.
  TextWrite(file, int64_t{-5000000000}, 3);
  TextWrite(file, 'c', 2);
  TextWrite(file, "text", 0);
  TextWrite(file, std::string_view("view"), 6);
  TextWriteLine(file);
  const std::string big(3 * 1024 * 1024, 'b');  // larger than the write buffer
  TextWrite(file, big);
  TextWriteLine(file);
  TextClose(file);
  EXPECT_EQ(dir.Read("out.txt"), "   42-5000000000 ctext  view\r\n" + big + "\r\n");
  // `umask` can only be read by setting it, so the second call puts the old mask back at once.
  mode_t mask = umask(0);
  umask(mask);
  // A new file gets 0666 less the mask, for example 0644 under a mask of 022.
  EXPECT_EQ(fs::status(dir.path() / "out.txt").permissions(), static_cast<fs::perms>(0666 & ~mask));

  // A `TextFile` can be used again once it is closed.
  TextCreate(file, PathIn(dir, "out.txt"));
  TextClose(file);
  EXPECT_EQ(dir.Read("out.txt"), "") << "creating empties the file";
}

// A tolerant call that fails returns normally and leaves its code for `LastIoError`. The cases
// share the files below and run in order, so each must leave them as it found them.
TEST(PlatformFilesTest, TolerantFailuresKeepTheirCodes) {
  TempDir dir;
  dir.Write("plain.txt", "x");
  fs::create_directory(dir.path() / "folder");
  // `text` and `bytes` stay closed through the whole table, because each open on them fails; the
  // "closed" cases depend on that.
  TextFile text;
  ByteFile bytes;
  TextFile reading;
  // `reading` and `writing` are open during all cases, to be used in the wrong direction.
  TextOpenRead(reading, PathIn(dir, "plain.txt"));
  TextFile writing;
  TextCreate(writing, PathIn(dir, "new.txt"));

  struct Case {
    const char* what;
    std::function<void()> operation;
    int code;
  };
  // Several system errors share `kIoNotFound`: a missing name, a file in the place of a folder,
  // and a directory opened for reading, which Linux itself would let `open` do. An error without a
  // code of its own comes as `kIoOtherBase` plus its errno, as EISDIR does here.
  const Case cases[] = {
      {"missing file",
       [&] { TextOpenRead(text, PathIn(dir, "missing.txt"), IoMode::Tolerant); },
       kIoNotFound},
      {"missing folder",
       [&] { ByteOpen(bytes, PathIn(dir, "nowhere/missing.dat"), IoMode::Tolerant); },
       kIoNotFound},
      {"a file used as a folder",
       [&] { TextOpenRead(text, PathIn(dir, "plain.txt/x"), IoMode::Tolerant); },
       kIoNotFound},
      {"a directory as text",
       [&] { TextOpenRead(text, PathIn(dir, "folder"), IoMode::Tolerant); },
       kIoNotFound},
      {"a directory as bytes",
       [&] { ByteOpen(bytes, PathIn(dir, "folder"), IoMode::Tolerant); },
       kIoNotFound},
      {"creating a directory",
       [&] { TextCreate(text, PathIn(dir, "folder"), IoMode::Tolerant); },
       kIoOtherBase + EISDIR},
      {"creating in a missing folder",
       [&] { TextCreate(text, PathIn(dir, "nowhere/new.txt"), IoMode::Tolerant); },
       kIoNotFound},
      {"closed text read", [&] { TextReadLine(text, 10, IoMode::Tolerant); }, kIoFileNotOpen},
      {"closed text close", [&] { TextClose(text, IoMode::Tolerant); }, kIoFileNotOpen},
      {"closed text write", [&] { TextWrite(text, "x", 0, IoMode::Tolerant); }, kIoFileNotOpen},
      {"closed byte read",
       [&] {
         char b;
         ByteRead(bytes, &b, 1, IoMode::Tolerant);
       },
       kIoFileNotOpen},
      {"closed byte close", [&] { ByteClose(bytes, IoMode::Tolerant); }, kIoFileNotOpen},
      {"closed byte size", [&] { ByteSize(bytes, IoMode::Tolerant); }, kIoFileNotOpen},
      {"write to a file open for reading",
       [&] { TextWriteLine(reading, IoMode::Tolerant); },
       kIoNotOpenForOutput},
      {"read from a file open for writing",
       [&] { TextReadChar(writing, IoMode::Tolerant); },
       kIoNotOpenForInput},
      {"Eof of a file open for writing",
       [&] { TextEof(writing, IoMode::Tolerant); },
       kIoNotOpenForInput},
      {"a full disk",
       [&] {
         // A file of its own, so that the shared `text` stays closed.
         TextFile full;
         TextCreate(full, "/dev/full");
         // The four bytes wait in the write buffer, so this strict write passes; the device
         // refuses them when the close writes them out, and the close reports the failure.
         TextWrite(full, "lost");
         TextClose(full, IoMode::Tolerant);
       },
       kIoDiskWriteError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.operation();
    EXPECT_EQ(LastIoError(), c.code);
    // The first call has taken the code, so a second one gives 0 and no error is left over for the
    // next case.
    EXPECT_EQ(LastIoError(), 0) << "taking the code clears it";
  }
  EXPECT_FALSE(TextIsOpen(text));
  EXPECT_FALSE(ByteIsOpen(bytes));

  // The code of this failure is left untaken on purpose: the successful open that follows must
  // overwrite it with 0.
  TextOpenRead(text, PathIn(dir, "missing.txt"), IoMode::Tolerant);
  TextOpenRead(text, PathIn(dir, "plain.txt"), IoMode::Tolerant);
  EXPECT_EQ(LastIoError(), 0) << "a tolerant success sets 0";
  TextClose(text);
  TextClose(reading);
  TextClose(writing);
}

// Reads the file once from front to back and then at random places, and compares each result with
// the content in memory, so that a mistake in refilling or repositioning the buffer shows up as
// wrong bytes, a wrong count or a wrong position.
TEST(PlatformFilesTest, ByteReadAndSeekAgreeWithTheBytesAcrossBuffers) {
  TempDir dir;
  // The fixed seed repeats the same content and the same seeks in every run, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  std::string content(300000, '\0');
  for (char& c : content) c = static_cast<char>(random());
  dir.Write("data.bin", content);
  const int64_t size = static_cast<int64_t>(content.size());

  ByteFile file;
  ByteOpen(file, PathIn(dir, "data.bin"));
  EXPECT_EQ(ByteSize(file), size);
  EXPECT_EQ(BytePos(file), 0);

  // Records read one after the other, as a conversion reads them.
  std::string sequential;
  // A record size that does not divide the file: 150 full records make 299850 bytes, the next read
  // gives the last 150, and the one after it gives 0 and ends the loop.
  char record[1999];
  while (int64_t got = ByteRead(file, record, sizeof record)) sequential.append(record, got);
  EXPECT_EQ(sequential, content);
  EXPECT_EQ(BytePos(file), size);

  // As large as the greatest `count` drawn below.
  std::vector<char> chunk(200000);
  for (int i = 0; i < 2000; ++i) {
    // Up to 10 bytes behind the end, since seeking there is allowed and the read then gives 0
    // bytes.
    int64_t position = std::uniform_int_distribution<int64_t>(0, size + 10)(random);
    // Every tenth read may take up to 200000 bytes; the others stay at 3000 or fewer, so that many
    // begin and end within data already read.
    int64_t count = i % 10 == 0 ? std::uniform_int_distribution<int64_t>(0, 200000)(random)
                                : std::uniform_int_distribution<int64_t>(0, 3000)(random);
    ByteSeek(file, position);
    int64_t got = ByteRead(file, chunk.data(), count);
    // What is left of the file limits the count: 3000 bytes asked for at 299000 give 1000. Behind
    // the end the difference is negative and becomes 0.
    int64_t expected = std::max<int64_t>(0, std::min(count, size - position));
    ASSERT_EQ(got, expected) << "at " << position << " for " << count;
    // `substr` throws when the position is behind the end of the string, so an empty read skips
    // the comparison.
    if (got > 0) {
      ASSERT_EQ(std::string(chunk.data(), got), content.substr(position, got)) << "at " << position;
    }
    // A read that gives nothing leaves the position where the seek put it, even behind the end.
    ASSERT_EQ(BytePos(file), position + got);
  }

  // A negative position is refused with the system's EINVAL, and the file stays open for the
  // strict close below.
  ByteSeek(file, -1, IoMode::Tolerant);
  EXPECT_EQ(LastIoError(), kIoOtherBase + EINVAL);
  ByteClose(file);
}

TEST(PlatformFilesTest, ByteFileReadsPastFourGiB) {
  TempDir dir;
  // 5368709123 bytes, more than 32 bits can count. The shift is done in `int64_t`, since the same
  // shift in `int` would overflow.
  const int64_t size = (int64_t{5} << 30) + 3;
  const std::string path = PathIn(dir, "sparse.bin");
  int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Gives the file its length without writing data, so on a file system with sparse files it takes
  // up hardly any space.
  ASSERT_EQ(ftruncate(fd, size), 0);
  ASSERT_EQ(pwrite(fd, "TAIL", 4, size - 4), 4);
  close(fd);

  ByteFile file;
  ByteOpen(file, path);
  EXPECT_EQ(ByteSize(file), size);
  // Two bytes before "TAIL", so the read covers the end of the hole, which reads as zeros, and the
  // written bytes. Of the 16 bytes asked for, 6 are left.
  ByteSeek(file, size - 6);
  char bytes[16] = {};
  EXPECT_EQ(ByteRead(file, bytes, sizeof bytes), 6);
  EXPECT_EQ(std::string(bytes, 6), std::string("\0\0TAIL", 6));
  EXPECT_EQ(BytePos(file), size);
  ByteClose(file);
}

// Without `IoMode::Tolerant` a failure ends the process, so each call runs in the child process of
// a death test, where the exit status and the message on standard error are checked.
TEST(PlatformFilesTest, StrictFailureIsARunTimeError) {
  TempDir dir;
  const std::string missing = PathIn(dir, "missing.dat");
  // ProgramExit writes the message to standard error and ends with the status.
  EXPECT_EXIT(
      {
        ByteFile file;
        ByteOpen(file, missing);
      },
      testing::ExitedWithCode(2),
      "Run-time error 1: No such file or directory: .*/missing\\.dat");
  EXPECT_EXIT(
      {
        TextFile file;
        TextClose(file);
      },
      testing::ExitedWithCode(2),
      "Run-time error 4: File not open");
}

TEST(PlatformFilesTest, PrinterWritesToTessaroPrinter) {
  TempDir dir;
  const std::string device = PathIn(dir, "printer.out");
  // Must be set before `TextCreate`, which is given only `kPrinterName` and finds the device
  // through this variable.
  ScopedEnv printer("TESSARO_PRINTER", device);
  TextFile file;
  for (const char* job : {"first", "second"}) {
    TextCreate(file, kPrinterName);
    // A blank line written tolerantly tests whether the printer takes data; the job itself is then
    // written strictly. This is why " \r\n" comes before each job in the output.
    TextWrite(file, " ", 0, IoMode::Tolerant);
    TextWriteLine(file, IoMode::Tolerant);
    EXPECT_EQ(LastIoError(), 0);
    TextWrite(file, job);
    TextWriteLine(file);
    TextClose(file);
  }
  EXPECT_EQ(dir.Read("printer.out"), " \r\nfirst\r\n \r\nsecond\r\n") << "jobs append";
}

// Creating the printer file succeeds even when nothing can be printed; the failure appears at the
// first blank line, so a caller has to take the code after that line and not after the open.
TEST(PlatformFilesTest, UnreachablePrinterOpensButRefusesWrites) {
  TempDir dir;
  struct Case {
    const char* what;
    std::optional<std::string> device;
    int code;
  };
  const Case cases[] = {
      {"a device in a missing folder", PathIn(dir, "nowhere/lp0"), kIoNotFound},
      {"a device that fails every write", "/dev/full", kIoDiskWriteError},
      // No CUPS server can answer on a socket that does not exist.
      {"no CUPS destination", std::nullopt, kIoOtherBase + ENXIO},
  };
  // These three keep the result independent of the machine: the server's socket does not exist,
  // and no default destination comes from the environment.
  ScopedEnv server("CUPS_SERVER", PathIn(dir, "no-cups.sock"));
  ScopedEnv noDefault("PRINTER", std::nullopt);
  ScopedEnv noDest("LPDEST", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With nullopt the variable is removed, which leads to CUPS; the old value is back before the
    // next case.
    ScopedEnv printer("TESSARO_PRINTER", c.device);
    TextFile file;
    TextCreate(file, kPrinterName);
    TextWrite(file, " ", 0, IoMode::Tolerant);
    TextWriteLine(file, IoMode::Tolerant);
    // The code must be there before the close. An ordinary file on /dev/full would report the
    // error only when its buffer is written out.
    EXPECT_EQ(LastIoError(), c.code);
    // This close is strict, so it also shows that closing a refused printer is not a failure.
    TextClose(file);
    EXPECT_FALSE(TextIsOpen(file));
  }
}

TEST(PlatformFilesTest, DirectoriesAndFileExists) {
  TempDir dir;
  dir.Write("table.con", "x");
  dir.Write(".hidden", "x");
  dir.Write("sub/.hidden", "x");
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink(dir.path() / "table.con", dir.path() / "link.con");

  // The current directory belongs to the whole process, so it is kept here and restored at the end
  // for the other tests.
  const std::string before = GetCurrentDir();
  SetCurrentDir(dir.path().string());
  // The current directory is reported without symbolic links, so the expected path is made
  // canonical.
  EXPECT_EQ(GetCurrentDir(), fs::canonical(dir.path()).string());
  SetCurrentDir("missing-folder");
  EXPECT_EQ(GetCurrentDir(), fs::canonical(dir.path()).string()) << "a failure is ignored";

  EXPECT_TRUE(FileExists("table.con"));
  EXPECT_TRUE(FileExists(PathIn(dir, "table.con")));
  EXPECT_TRUE(FileExists("link.con"));
  EXPECT_FALSE(FileExists("missing.con"));
  // The name exists but is a directory, which does not count as a file; the link above counts
  // because its target is one.
  EXPECT_FALSE(FileExists("folder"));
  EXPECT_TRUE(FileExists(".hidden")) << "a dot name is an ordinary file";
  EXPECT_TRUE(FileExists("sub/.hidden"));
  EXPECT_FALSE(FileExists(""));

  struct statvfs status;
  ASSERT_EQ(statvfs(".", &status), 0);
  // Blocks open to ordinary users times the block size; each factor is widened first so that the
  // product is formed in 64 bits.
  int64_t expected = static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize);
  // Other processes may write between the two measurements, so they may differ by 64 million
  // bytes.
  EXPECT_NEAR(static_cast<double>(FreeDiskSpace()), static_cast<double>(expected), 64e6);
  SetCurrentDir(before);
}

// Characters in both code pages must convert to each other both ways. A character that IBM437
// lacks gets a single substitute byte, so converting it back does not restore it.
TEST(PlatformFilesTest, CodePagesFollowIbm437) {
  struct Pair {
    unsigned char oem;
    unsigned char ansi;
  };
  // ä, ü, é, ß, £, Ä, Ñ, ½
  const Pair pairs[] = {{0x84, 0xE4},
                        {0x81, 0xFC},
                        {0x82, 0xE9},
                        {0xE1, 0xDF},
                        {0x9C, 0xA3},
                        {0x8E, 0xC4},
                        {0xA5, 0xD1},
                        {0xAB, 0xBD}};
  for (const Pair& pair : pairs) {
    // As an `int` the byte is printed as a number and not as a raw character.
    SCOPED_TRACE(static_cast<int>(pair.oem));
    EXPECT_EQ(OemToAnsiByte(pair.oem), pair.ansi);
    EXPECT_EQ(AnsiToOemByte(pair.ansi), pair.oem);
  }
  for (int byte = 0; byte < 0x80; ++byte) {
    EXPECT_EQ(OemToAnsiByte(byte), byte);
    EXPECT_EQ(AnsiToOemByte(byte), byte);
  }
  EXPECT_EQ(AnsiToOemByte(0x81), '?') << "undefined in Windows-1252";
  // The table has room for one byte per character, so only the first letter of the transliteration
  // is kept.
  EXPECT_EQ(AnsiToOemByte(0x80), 'E') << "the euro sign transliterates to EUR";
  EXPECT_EQ(AnsiToOemByte(0xC0), 'A') << "À is missing in IBM437";

  // A writable array, since the text is converted in place. The literal is split before the "e",
  // which would otherwise be read as another hex digit of \xE1.
  char text[] =
      "Gr\x81\xE1"
      "e";
  OemToAnsi(text);
  EXPECT_STREQ(text,
               "Gr\xFC\xDF"
               "e");
  AnsiToOem(text);
  EXPECT_STREQ(text,
               "Gr\x81\xE1"
               "e");
}

// The tables are built once per process, so another code page needs a fresh one.
TEST(PlatformFilesTest, TessaroOemNamesAnotherCodePage) {
  // In this style the child runs the test program anew, so it builds its own tables after
  // `setenv`. A plain fork would inherit tables that an earlier test had already built for IBM437.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("TESSARO_OEM", "IBM850", 1);
        // ø is 0x9B in IBM850, where IBM437 has ¢.
        std::exit(OemToAnsiByte(0x9B) == 0xF8 && AnsiToOemByte(0xF8) == 0x9B ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "");
  // An unknown name is noticed at the first conversion, when the tables are built, and it ends the
  // program even though the conversion has no way to return an error.
  EXPECT_EXIT(
      {
        setenv("TESSARO_OEM", "NO-SUCH-PAGE", 1);
        OemToAnsiByte(0x84);
      },
      testing::ExitedWithCode(2),
      "TESSARO_OEM: iconv knows no code page \"NO-SUCH-PAGE\"");
}

}  // namespace
