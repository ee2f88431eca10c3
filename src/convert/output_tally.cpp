#include "convert/output_tally.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/platform.h"
#include "session/app_state.h"

namespace {

// Records of one length one after the other, from byte `start` of the output on.
struct SameLengthRecords {
  int64_t start;
  int64_t count;
  int64_t length;

  // Those that end at `bytes` or before; records of no bytes end where they start.
  int64_t WholeWithin(int64_t bytes) const {
    if (bytes < start) return 0;
    return length == 0 ? count : std::min(count, (bytes - start) / length);
  }
};

struct OutputTally {
  std::string fileName;
  int64_t bytes = 0;
  int64_t recordsHandedOver = 0;           // records whose every byte went to the system
  std::vector<SameLengthRecords> pending;  // from `firstPending` on: the other records
  size_t firstPending = 0;
};

OutputTally tally;

// What a failed write leaves: the bytes the file really holds, whole records among them.
std::string IncompleteOutputNote() {
  const int64_t onDisk = FileSizeOnDisk(tally.fileName);
  int64_t whole = tally.recordsHandedOver;
  for (size_t i = tally.firstPending; i < tally.pending.size(); ++i) {
    whole += tally.pending[i].WholeWithin(onDisk);
  }
  return tally.fileName + " is incomplete: it holds " + std::to_string(whole) + " whole Records.";
}

}  // namespace

void StartOutputTally(const std::string& fileName) {
  tally = OutputTally();
  tally.fileName = fileName;
  SetRunTimeErrorNote(IncompleteOutputNote);
}

void TallyRecord(int64_t bytes) { TallyRecords(1, bytes); }

// Only the records still in the file's buffer are kept, as runs of one length: their number
// stays below the buffer's size, whatever the size of the file.
void TallyRecords(int64_t count, int64_t bytes) {
  if (count <= 0) return;
  std::vector<SameLengthRecords>& runs = tally.pending;
  if (tally.firstPending < runs.size() && runs.back().length == bytes) {
    runs.back().count += count;
  } else {
    runs.push_back({tally.bytes, count, bytes});
  }
  tally.bytes += count * bytes;
  const int64_t handedOver = tally.bytes - static_cast<int64_t>(TextPendingBytes(app.sharedText));
  for (; tally.firstPending < runs.size(); ++tally.firstPending) {
    SameLengthRecords& run = runs[tally.firstPending];
    const int64_t whole = run.WholeWithin(handedOver);
    tally.recordsHandedOver += whole;
    run.start += whole * run.length;
    run.count -= whole;
    if (run.count > 0) break;
  }
  // The runs handed over are dropped in one go, once they are the larger part.
  if (tally.firstPending > runs.size() / 2) {
    runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(tally.firstPending));
    tally.firstPending = 0;
  }
}

void EndOutputTally() {
  SetRunTimeErrorNote({});
  tally = OutputTally();
}
