// Runs tessaro-replay on a script inside a temporary folder of real files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct ReplayResult {
  std::string transcript;   // standard output
  std::string diagnostics;  // standard error
  int status = -1;          // exit status
};

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to `name` (relative to the folder; folders are created).
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Copies the shipped .con tables of data/ into the folder (or a subfolder).
  void InstallTables(const std::string& subfolder = "") const;

 private:
  std::filesystem::path path_;
};

// A disk of `bytes` bytes (a tmpfs) mounted on `folder`, which is created, for the life of the
// object. Mounting needs the right to do so: without it mounted() is false.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, long long bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// The environment under which the program, as it creates a file whose name ends with
// `created`, finds `file` cut to `size` bytes: a file that shrinks while it is read.
std::map<std::string, std::string> ShrinkWhenCreated(const std::filesystem::path& file,
                                                     long long size,
                                                     const std::string& created);

// Runs the script with `dir` as working directory; `environment` adds or replaces variables.
ReplayResult RunReplay(const std::filesystem::path& dir,
                       const std::string& script,
                       const std::map<std::string, std::string>& environment = {});

// Runs tessaro-replay with `arguments` (its script among them) in `dir`.
ReplayResult RunReplayCommand(const std::filesystem::path& dir,
                              const std::vector<std::string>& arguments,
                              const std::map<std::string, std::string>& environment = {});
