/*
 * Sets up real folders and disks for a test and runs the replay program there as a child process.
 * RunReplay stores its script in a file and RunReplayCommand passes its arguments straight on;
 * both end in Run, which sends the child's output to two files in the test folder and reads them
 * back once the child has ended. Those file names are fixed, so runs in one folder must follow one
 * another. The map from ShrinkWhenCreated takes effect when passed as a run's environment.
 */
#include "replay_harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  // A file that cannot be opened gives an empty string, just as an empty file does.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tessaro-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const { return ReadAll(path_ / name); }

bool TempDir::Exists(const std::string& name) const { return fs::exists(path_ / name); }

void TempDir::InstallTables(const std::string& subfolder) const {
  fs::path target = path_ / subfolder;
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(fs::path(TESSARO_SOURCE_DIR) / "data")) {
    if (entry.path().extension() == ".con") {
      fs::copy_file(
          entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
}

SmallDisk::SmallDisk(const fs::path& folder, long long bytes) : folder_(folder) {
  fs::create_directories(folder);
  std::string options = "size=" + std::to_string(bytes);
  mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unmounts even while a file on the disk is still open. Destroy this object before a
  // TempDir around it, or the removal meets a live mount point.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

std::map<std::string, std::string> ShrinkWhenCreated(const fs::path& file,
                                                     long long size,
                                                     const std::string& created) {
  // The sanitizer runtime need not come first when a library is preloaded.
  return {{"LD_PRELOAD", TESSARO_SHRINK_LIBRARY},
          {"ASAN_OPTIONS", "verify_asan_link_order=0"},
          {"SHRINK_ON_CREATE", created},
          {"SHRINK_FILE", file.string()},
          {"SHRINK_TO", std::to_string(size)}};
}

namespace {

ReplayResult Run(const fs::path& dir,
                 const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment) {
  fs::path outFile = dir / ".transcript";
  fs::path errFile = dir / ".diagnostics";
  std::vector<char*> argv{const_cast<char*>(TESSARO_REPLAY_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child == 0) {
    // dir must be absolute: the paths built from it are opened after this change of directory.
    if (chdir(dir.c_str()) != 0) _exit(127);
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The user's own table folder stays out of the tests unless a test names one.
    setenv("XDG_CONFIG_HOME", (dir / ".no-config").c_str(), 1);
    // Set last and with overwriting on, so a test can replace even the XDG_CONFIG_HOME above.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execv(TESSARO_REPLAY_BINARY, argv.data());
    // Reached only if execv fails. _exit keeps the child from running the test program's exit
    // handlers and flushing its copied buffers.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);

  ReplayResult result;
  result.transcript = ReadAll(outFile);
  result.diagnostics = ReadAll(errFile);
  // A child ended by a signal counts as 128 plus the signal number: signal 11 gives 139, while an
  // exit with 64 stays 64.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A sanitizer report in the program is a failure of the test, whatever the exit status.
  EXPECT_EQ(result.diagnostics.find("Sanitizer"), std::string::npos) << result.diagnostics;
  EXPECT_EQ(result.diagnostics.find("runtime error"), std::string::npos) << result.diagnostics;
  fs::remove(outFile);
  fs::remove(errFile);
  return result;
}

}  // namespace

ReplayResult RunReplay(const fs::path& dir,
                       const std::string& script,
                       const std::map<std::string, std::string>& environment) {
  fs::path scriptFile = dir / ".script";
  // The temporary stream closes at the end of the statement, so the script is written out before
  // the child starts.
  std::ofstream(scriptFile, std::ios::binary) << script;
  ReplayResult result = Run(dir, {scriptFile.string()}, environment);
  fs::remove(scriptFile);
  return result;
}

ReplayResult RunReplayCommand(const fs::path& dir,
                              const std::vector<std::string>& arguments,
                              const std::map<std::string, std::string>& environment) {
  return Run(dir, arguments, environment);
}
