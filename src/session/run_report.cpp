/*
 * Works out the one line the status line shows during and after a run. RunProgress and
 * FileInQuestion objects put themselves in g_run and g_question while they live and restore the
 * outer one when destroyed, so they must end in the reverse order of their making. NoteWritten
 * collects the output files in g_written, which a new RunProgress or StartStatusAction empties.
 * RunStatus picks between these three sources each time it is asked.
 */
#include "session/run_report.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "session/status_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

// The figures of a run change a few times a second at most, so that they can be read.
constexpr auto kRefreshInterval = std::chrono::milliseconds(250);
// Before this much of a run a rate says nothing yet.
constexpr auto kFirstRate = std::chrono::seconds(1);

struct WrittenFile {
  std::string name;
  int64_t count;
  std::string unit;
};

RunProgress* g_run = nullptr;
FileInQuestion* g_question = nullptr;
std::vector<WrittenFile> g_written;

std::string Counted(int64_t count, const std::string& unit) {
  return Grouped(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string RateText(double bytesPerSecond) {
  char text[32];
  // 2500000 gives "2.5 MB/s", 640000 gives "640 kB/s".
  if (bytesPerSecond >= 1e6) {
    std::snprintf(text, sizeof text, "%.1f MB/s", bytesPerSecond / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.0f kB/s", bytesPerSecond / 1e3);
  }
  return text;
}

std::string TimeLeftText(int64_t seconds) {
  char text[32];
  // 3725 seconds give "1:02:05 left", 125 give "2:05 left".
  if (seconds >= 3600) {
    std::snprintf(text,
                  sizeof text,
                  "%lld:%02lld:%02lld left",
                  static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text,
                  sizeof text,
                  "%lld:%02lld left",
                  static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

// Files of one kind written in a row, as split files are, are named by the first and the
// last and counted together.
std::string WrittenText() {
  std::string text;
  for (size_t first = 0; first < g_written.size();) {
    size_t last = first;
    int64_t count = g_written[first].count;
    int64_t bytes = FileSizeOnDisk(g_written[first].name);
    // Only neighbours with the same unit join: files of 100, 100 and 40 records become one entry
    // of 240 records, and a file counted in fields after them starts the next entry.
    while (last + 1 < g_written.size() && g_written[last + 1].unit == g_written[first].unit) {
      ++last;
      count += g_written[last].count;
      bytes += FileSizeOnDisk(g_written[last].name);
    }
    if (!text.empty()) text += "; ";
    text += ShownFileName(g_written[first].name);
    if (last > first) text += " \x85 " + ShownFileName(g_written[last].name);
    text += ": " + Counted(count, g_written[first].unit) + ", " + SizeText(bytes);
    first = last + 1;
  }
  return text;
}

}  // namespace

RunProgress::RunProgress(std::string label, std::function<int64_t()> done, int64_t total)
    : label_(std::move(label)),
      done_(std::move(done)),
      total_(total),
      start_(Clock::now()),
      outer_(g_run) {
  g_run = this;
  // Files noted before this run must not show once it is over.
  g_written.clear();
}

RunProgress::~RunProgress() { g_run = outer_; }

StatusLine RunProgress::Line() {
  // Without a total there is no percentage to give, and the division below would be by 0.
  if (!done_ || total_ <= 0) return {label_, -1};
  Clock::time_point now = Clock::now();
  int64_t done = std::clamp<int64_t>(done_(), 0, total_);
  // The end shows at once: a box may wait on it.
  bool fresh = done == total_ || shown_.text.empty() || now - shownAt_ >= kRefreshInterval;
  if (!fresh) return shown_;
  shownAt_ = now;
  // Integer division rounds down, so 100 appears only when done equals total.
  shown_.percent = static_cast<int>(done * 100 / total_);
  shown_.text = std::to_string(shown_.percent) + "%  " + label_;
  auto elapsed = now - start_;
  // A done of 0 would make the rate 0, and the time left is divided by the rate.
  if (elapsed < kFirstRate || done == 0) return shown_;
  double seconds = std::chrono::duration<double>(elapsed).count();
  double rate = static_cast<double>(done) / seconds;
  shown_.text += "  " + RateText(rate);
  // 30 MB of 120 MB after 10 seconds: 3.0 MB/s, 90 MB to go, "0:30 left".
  if (done < total_) {
    shown_.text +=
        "  " + TimeLeftText(static_cast<int64_t>(static_cast<double>(total_ - done) / rate));
  }
  return shown_;
}

FileInQuestion::FileInQuestion(const std::string& fileName) : outer_(g_question) {
  text_ = "File in question: " + ShownName(AbsolutePath(fileName));
  g_question = this;
}

FileInQuestion::~FileInQuestion() { g_question = outer_; }

void NoteWritten(const std::string& fileName, int64_t count, const std::string& unit) {
  g_written.push_back({fileName, count, unit});
}

void StartStatusAction() { g_written.clear(); }

bool RunStatus(StatusLine& line) {
  // A question waits for its answer, so its file goes before the progress; the files written show
  // only when no run is alive.
  if (g_question != nullptr) {
    line = {g_question->Text(), -1};
  } else if (g_run != nullptr) {
    line = g_run->Line();
  } else if (!g_written.empty()) {
    line = {WrittenText(), -1};
  } else {
    return false;
  }
  return true;
}
