// Faults from outside the program: outputs that cannot be written, outputs that are the input
// under another name, inputs that are no ordinary files.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "dbase_builder.h"
#include "replay_harness.h"
#include "test_steps.h"

namespace {

namespace fs = std::filesystem;

// A tmpfs mounted on a folder for the length of a test; needs the right to mount.
class Mount {
 public:
  // A failed mount does not throw: the reason is kept in error_, and an empty error_ is what marks
  // success. The case can then skip itself with that text on a machine where mounting is not
  // allowed.
  Mount(const fs::path& folder, const std::string& options) : folder_(folder) {
    fs::create_directories(folder);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      error_ = std::strerror(errno);
    }
  }
  // Unmounts only what was mounted. This has to happen before the surrounding folder is removed,
  // so a Mount must be destroyed ahead of its TempDir.
  ~Mount() {
    if (Mounted()) umount(folder_.c_str());
  }
  // A copy would unmount the same folder a second time.
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;

  bool Mounted() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // Turns the mounted folder read-only, with what it holds.
  bool MakeReadOnly() {
    return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  fs::path folder_;
  std::string error_;
};

// Every write beyond `bytes` fails (EFBIG) in the programs started while it lives.
class FileSizeLimit {
 public:
  // Lowers the soft limit and keeps the hard one, so the destructor can raise it again without
  // special rights. Started programs inherit the limit.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default this signal ends the process at the first write past the limit. Ignoring it,
    // which a started program also inherits, turns that into an ordinary write error the program
    // can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

const std::vector<TestField> kFields = {{"NAME", 'C', 8}, {"QTY", 'N', 4}};

std::string Table() {
  return Dbase3Table(
      kFields,
      {TestRecord(' ', kFields, {"Anna", "  12"}), TestRecord(' ', kFields, {"Bernd", "   7"})});
}

// Each record is 4 bytes: two characters, CR and LF.
std::string ShortRecords(int count) {
  std::string records;
  for (int i = 0; i < count; ++i) records += "AB\r\n";
  return records;
}

// The output of d.dat is named dc.dat, which is why the cases using this script put their link at
// that name.
const std::string kConvertWithNumbers = Menu(kOpenDataFile) + File("d.dat") + Menu(kAppendRunNo) +
                                        Yes() + Yes() + Menu(kConvertDataFile) + Yes();

// A relative target is resolved from the folder of the link, so "d.dat" means the file beside it,
// whatever the current directory is.
void Link(const fs::path& target, const fs::path& link) { fs::create_symlink(target, link); }

// One row of the fault table. The members are filled by position, and the last two have defaults,
// so a row names its input only when that is not d.dat.
struct FaultCase {
  // Also becomes the test's name once all but letters and digits are dropped, so two names must
  // not differ in punctuation or blanks alone.
  const char* name;
  // Prepares the folder beside d.dat (four short records) and t.dbf; gives a reason to skip
  // the case, or nothing.
  std::function<std::string(const TempDir& dir, std::unique_ptr<Mount>& mount)> prepare;
  std::string script;
  int status;
  std::string expected;         // in the transcript, or in the diagnostics for status 2 and 64
  std::string input = "d.dat";  // must keep its bytes
  rlim_t maxFileBytes = RLIM_INFINITY;
};

// Must stay below kConvertWithNumbers, which is read while this array is being built.
const FaultCase kCases[] = {
    {"data conversion onto /dev/full",
     [](const TempDir& dir, auto&) {
       // /dev/full can be opened like any file but fails every write with "No space left on
       // device", so the fault shows only once data is written.
       Link("/dev/full", dir.path() / "dc.dat");
       return std::string();
     },
     kConvertWithNumbers,
     2,
     "Run-time error 240: No space left on device: dc.dat"},
    {"dBASE conversion onto /dev/full",
     [](const TempDir& dir, auto&) {
       Link("/dev/full", dir.path() / "t.dat");
       return std::string();
     },
     Menu(kOpenDbase) + File("t.dbf") + Menu(kConvertDbase) + Yes(),
     2,
     "Run-time error 240: No space left on device: ",
     "t.dbf"},
    {"sample file onto /dev/full",
     [](const TempDir& dir, auto&) {
       Link("/dev/full", dir.path() / "d.spl");
       return std::string();
     },
     Menu(kOpenDataFile) + File("d.dat") + Menu(kSample) + Yes() + No() + Keys("XY<Enter>") +
         Line("3"),
     2,
     "Run-time error 240: No space left on device: d.spl"},
    {"output into a read-only folder",
     [](const TempDir& dir, std::unique_ptr<Mount>& mount) {
       fs::path folder = dir.path() / "ro";
       // A read-only file system, since permissions do not stop root.
       mount = std::make_unique<Mount>(folder, "size=1m");
       if (!mount->Mounted()) return "mounting a tmpfs failed: " + mount->Error();
       // The copy has to come before the remount; after it, nothing can be put into the folder.
       fs::copy_file(dir.path() / "d.dat", folder / "d.dat");
       if (!mount->MakeReadOnly()) return std::string("remounting read-only failed");
       return std::string();
     },
     Menu(kOpenDataFile) + File("ro/d.dat") + Menu(kAppendRunNo) + Yes() + Yes() +
         Menu(kConvertDataFile) + Yes(),
     2,
     "Run-time error 1030: Read-only file system: dc.dat",
     "ro/d.dat"},
    {"disk that fills mid-conversion",
     [](const TempDir& dir, std::unique_ptr<Mount>& mount) {
       // A split after every record makes 100 files of the 100 records. With pages of 4 KB they
       // need 400 KB and cannot fit into 256 KB, although the input is just 400 bytes.
       mount = std::make_unique<Mount>(dir.path() / "disk", "size=256k");
       if (!mount->Mounted()) return "mounting a tmpfs failed: " + mount->Error();
       // Each split file takes a page of the tmpfs, far more than the bytes the estimate
       // counts: the run passes the space check and fills the disk on its way.
       std::ofstream(dir.path() / "disk/d.dat", std::ios::binary) << ShortRecords(100);
       return std::string();
     },
     Menu(kOpenDataFile) + File("disk/d.dat") + Menu(kSplitFile) + Yes() + Line("1") +
         Menu(kConvertDataFile) + Yes(),
     2,
     "Run-time error 240: No space left on device: dc",
     "disk/d.dat"},
    {"output meets the file size limit mid-conversion",
     [](const TempDir& dir, auto&) {
       // The input is 40000 bytes and fits under the limit of 65536. The output does not, because
       // the running number makes each of the 10000 records longer. The input is written here,
       // before the limit is in force.
       dir.Write("big.dat", ShortRecords(10000));
       return std::string();
     },
     Menu(kOpenDataFile) + File("big.dat") + Menu(kAppendRunNo) + Yes() + Yes() +
         Menu(kConvertDataFile) + Yes(),
     2,
     "Run-time error 1027: File too large: bigc.dat",
     "big.dat",
     64 * 1024},
    {"output is the input through a symlink",
     [](const TempDir& dir, auto&) {
       Link("d.dat", dir.path() / "dc.dat");
       return std::string();
     },
     kConvertWithNumbers,
     0,
     "box \"ERROR\" \"Output file is the open data file!\" 0x10 -> ok"},
    {"output is the input through a hard link",
     [](const TempDir& dir, auto&) {
       // Both names are equal entries for one file, so resolving links in the path would not
       // reveal it; the files themselves have to be compared.
       fs::create_hard_link(dir.path() / "d.dat", dir.path() / "dc.dat");
       return std::string();
     },
     kConvertWithNumbers,
     0,
     "box \"ERROR\" \"Output file is the open data file!\" 0x10 -> ok"},
    {"dBASE output is the table through a symlink",
     [](const TempDir& dir, auto&) {
       // The script ends at the menu command with no Yes step: the refusal comes before the
       // conversion is confirmed.
       Link("t.dbf", dir.path() / "t.dat");
       return std::string();
     },
     Menu(kOpenDbase) + File("t.dbf") + Menu(kConvertDbase),
     0,
     "box \"ERROR\" \"DATFile would overwrite the DBFile!\" 0x10 -> ok",
     "t.dbf"},
    {"dBASE output is the table through a hard link",
     [](const TempDir& dir, auto&) {
       fs::create_hard_link(dir.path() / "t.dbf", dir.path() / "t.dat");
       return std::string();
     },
     Menu(kOpenDbase) + File("t.dbf") + Menu(kConvertDbase),
     0,
     "box \"ERROR\" \"DATFile would overwrite the DBFile!\" 0x10 -> ok",
     "t.dbf"},
    {"dBASE table that ends before its record count",
     [](const TempDir& dir, auto&) {
       std::string table = Table();
       // The header now promises 10 records while the file holds 2. The run ends normally with
       // status 0, and the message gives both numbers.
       PutLe32(table, 4, 10);
       dir.Write("t.dbf", table);
       return std::string();
     },
     Menu(kOpenDbase) + File("t.dbf") + Menu(kConvertDbase) + Yes(),
     0,
     "box \"ERROR\" \"Table ends early: 2 of 10 Records found!\" 0x10 -> ok",
     "t.dbf"},
    {"a FIFO as the data file",
     [](const TempDir& dir, auto&) {
       // Opening a FIFO for reading waits until someone writes to it, so the kind of file must be
       // checked before it is opened, or the run would hang.
       mkfifo((dir.path() / "p.dat").c_str(), 0600);
       return std::string();
     },
     Menu(kOpenDataFile) + File("p.dat"),
     64,
     "file p.dat is not an ordinary file"},
    {"a folder as the data file",
     [](const TempDir& dir, auto&) {
       fs::create_directory(dir.path() / "f.dat");
       return std::string();
     },
     Menu(kOpenDataFile) + File("f.dat"),
     64,
     "file f.dat is not an ordinary file"},
    {"a FIFO as a translation table",
     [](const TempDir& dir, auto&) {
       // The installed table has to go first, since mkfifo fails on a name that exists. The
       // program reports a table that is no ordinary file in the same words as one that is not
       // there.
       fs::remove(dir.path() / "ebctoasc.con");
       mkfifo((dir.path() / "ebctoasc.con").c_str(), 0600);
       return std::string();
     },
     Menu(kEbcToAsc),
     0,
     "box \"ERROR\" \"`ebctoasc.con` doesn`t exists! \" 0x10 -> ok"},
    {"a folder as a translation table",
     [](const TempDir& dir, auto&) {
       fs::remove(dir.path() / "ebctoasc.con");
       fs::create_directory(dir.path() / "ebctoasc.con");
       return std::string();
     },
     Menu(kEbcToAsc),
     0,
     "box \"ERROR\" \"`ebctoasc.con` doesn`t exists! \" 0x10 -> ok"},
    {"a FIFO as the start-up check's table",
     [](const TempDir& dir, auto&) {
       // This table is looked for at start-up, so the script needs no menu step, just the answer
       // to the box.
       fs::remove(dir.path() / "customer.con");
       mkfifo((dir.path() / "customer.con").c_str(), 0600);
       return std::string();
     },
     Ok(),
     0,
     "box \"ERROR\" \"Working directory isn`t correct! \" 0x10 -> ok"},
};

// Found by GoogleTest through the namespace of FaultCase, so a failing case is reported by its
// name and not as a dump of bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, EndsAsTheFaultCallsForAndKeepsTheInput) {
  const FaultCase& fault = GetParam();
  TempDir dir;
  dir.InstallTables();
  dir.Write("d.dat", ShortRecords(4));
  dir.Write("t.dbf", Table());
  // Declared after dir so that it is destroyed first and the tmpfs is unmounted before the folder
  // goes.
  std::unique_ptr<Mount> mount;
  std::string skip = fault.prepare(dir, mount);
  if (!skip.empty()) GTEST_SKIP() << skip;
  // Read after prepare, because some cases write or replace their input there. The check for an
  // empty result keeps the comparison at the end from matching nothing with nothing.
  std::string input = dir.Read(fault.input);
  ASSERT_FALSE(input.empty());

  ReplayResult result;
  {
    // The block keeps the limit to the replay alone; the test's own writes before and after it are
    // not affected.
    FileSizeLimit limit(fault.maxFileBytes);
    result = RunReplay(dir.path(), fault.script);
  }
  EXPECT_EQ(result.status, fault.status) << result.transcript << result.diagnostics;
  // Runs that end with status 0 report through a message box in the transcript, the others through
  // the diagnostics.
  const std::string& where = fault.status == 0 ? result.transcript : result.diagnostics;
  EXPECT_NE(where.find(fault.expected), std::string::npos)
      << result.transcript << result.diagnostics;
  // A run that fails never says it is ready first.
  if (fault.status != 0) {
    // Both spellings are looked for, since the dBASE conversion announces itself in capitals.
    EXPECT_EQ(result.transcript.find("Ready!"), std::string::npos);
    EXPECT_EQ(result.transcript.find("READY!"), std::string::npos);
  }
  EXPECT_EQ(dir.Read(fault.input), input);
}

INSTANTIATE_TEST_SUITE_P(Faults,
                         FaultTest,
                         testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           std::string name;
                           // GoogleTest does not accept blanks or slashes in a test name: "sample
                           // file onto /dev/full" becomes "samplefileontodevfull".
                           for (char c : std::string(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
