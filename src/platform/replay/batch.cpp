/*
 * Runs the script over the input files in parallel, one forked child per file. RunBatch keeps a
 * map from process id to running job, starts children while slots are free, and otherwise waits
 * for one to end. Each child sends its standard output to its transcript and its standard error to
 * a temporary file. The parent holds that file too, and replays it after the child's result line,
 * so the messages of parallel runs do not mix.
 */
#include "platform/replay/batch.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/replay/action_queue.h"
#include "platform/replay/run_start.h"
#include "platform/replay/script_error.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct RunningJob {
  // Points into the command line's inputs, which must stay unchanged while the batch runs.
  const std::string* input;
  Clock::time_point start;
  FILE* diagnostics;  // the run's standard error, shown beside its line once it ended
};

int CoreCount() {
  cpu_set_t cpus;
  // The affinity mask counts the cores this process may use, which can be fewer than the machine
  // has.
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
  // sysconf gives -1 on failure, which max turns into one job.
  return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

// For input `data/a.txt` this gives `data/a.txt.transcript`, or `out/a.txt.transcript` when the
// folder is `out`.
std::string TranscriptPath(const std::string& input, const std::string& folder) {
  fs::path name = fs::path(input).filename();
  name += ".transcript";
  return folder.empty() ? (fs::path(input).parent_path() / name).string()
                        : (fs::path(folder) / name).string();
}

// Transcripts gathered into one folder must not overwrite each other.
void CheckTranscriptFolder(const ReplayCommandLine& commandLine) {
  if (commandLine.transcripts.empty()) return;
  std::error_code error;
  fs::create_directories(commandLine.transcripts, error);
  errno = error.value();
  if (error) InvocationError("cannot make " + commandLine.transcripts);
  std::set<fs::path> names;
  for (const std::string& input : commandLine.inputs) {
    // Names are compared without their folders, so `a/x.txt` and `b/x.txt` clash; this ends the
    // batch before any run starts.
    if (!names.insert(fs::path(input).filename()).second) {
      std::fprintf(stderr,
                   "tessaro-replay: two inputs named %s would share one transcript in %s\n",
                   fs::path(input).filename().c_str(),
                   commandLine.transcripts.c_str());
      std::exit(kScriptErrorStatus);
    }
  }
}

void RunChild(const ReplayCommandLine& commandLine,
              const Script& script,
              const std::string& input,
              FILE* diagnostics,
              StartProgram start) {
  // Comes first, so that the error messages of the steps below land in the run's own diagnostics.
  dup2(fileno(diagnostics), STDERR_FILENO);
  std::string transcript = TranscriptPath(input, commandLine.transcripts);
  int fd = open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) InvocationError("cannot write " + transcript);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  StartReplayRun(input, commandLine.dir, RunFolder::InputFolder);
  LoadScript(script);
  // Must not return: the child would otherwise carry on in the parent's loop and fork runs of its
  // own.
  start();
}

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  // A child ended by a signal has no exit status; as in the shell, signal 11 becomes 139.
  return 128 + WTERMSIG(waitStatus);
}

void ReportRun(const RunningJob& job, int status) {
  double seconds = std::chrono::duration<double>(Clock::now() - job.start).count();
  std::printf("%s: exit %d, %.2f s\n", job.input->c_str(), status, seconds);
  std::fflush(stdout);
  // The child wrote through the same open file, which left the shared position at the end of its
  // output.
  std::rewind(job.diagnostics);
  char line[4096];
  while (std::fgets(line, sizeof line, job.diagnostics)) {
    std::fprintf(stderr, "%s: %s", job.input->c_str(), line);
  }
  std::fclose(job.diagnostics);
}

}  // namespace

int RunBatch(const ReplayCommandLine& commandLine, const Script& script, StartProgram start) {
  CheckTranscriptFolder(commandLine);
  int jobs = commandLine.jobs > 0 ? commandLine.jobs : CoreCount();
  std::map<pid_t, RunningJob> running;
  int passed = 0, failed = 0, highest = 0;
  auto next = commandLine.inputs.begin();
  // With three inputs and two jobs, two passes start children, the third waits until one ends, and
  // the fourth starts the last input.
  while (next != commandLine.inputs.end() || !running.empty()) {
    if (next != commandLine.inputs.end() && static_cast<int>(running.size()) < jobs) {
      FILE* diagnostics = std::tmpfile();
      if (!diagnostics) InvocationError("cannot make a temporary file");
      // Output still buffered at the fork would be copied into the child and could be written
      // twice.
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) InvocationError("cannot start a run");
      if (pid == 0) RunChild(commandLine, script, *next, diagnostics, start);
      running[pid] = {&*next, Clock::now(), diagnostics};
      ++next;
      continue;
    }
    int waitStatus = 0;
    pid_t pid = waitpid(-1, &waitStatus, 0);
    auto job = running.find(pid);
    // A wait that was interrupted gives -1, which is not in the map, and the loop simply waits
    // again.
    if (job == running.end()) continue;
    int status = StatusOf(waitStatus);
    ReportRun(job->second, status);
    running.erase(job);
    (status == 0 ? passed : failed) += 1;
    highest = std::max(highest, status);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return highest;
}
