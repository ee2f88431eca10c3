#include "convert/output_tally.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/platform.h"
#include "session/app_state.h"

namespace {

struct OutputTally {
  std::string fileName;
  int64_t bytes = 0;
  int64_t recordsHandedOver = 0;     // records whose every byte went to the system
  std::vector<int64_t> pendingEnds;  // from `firstPending` on: where the other records end
  size_t firstPending = 0;
};

OutputTally tally;

// What a failed write leaves: the bytes the file really holds, whole records among them.
std::string IncompleteOutputNote() {
  int64_t onDisk = FileSizeOnDisk(tally.fileName);
  auto pending = tally.pendingEnds.begin() + static_cast<std::ptrdiff_t>(tally.firstPending);
  auto wholePending = std::upper_bound(pending, tally.pendingEnds.end(), onDisk) - pending;
  return tally.fileName + " is incomplete: it holds " +
         std::to_string(tally.recordsHandedOver + wholePending) + " whole Records.";
}

}  // namespace

void StartOutputTally(const std::string& fileName) {
  tally = OutputTally();
  tally.fileName = fileName;
  SetRunTimeErrorNote(IncompleteOutputNote);
}

// Only the records still in the file's buffer are kept: their number stays below the buffer's
// size, whatever the size of the file.
void TallyRecord(int64_t bytes) { TallyRecords(1, bytes); }

void TallyRecords(int64_t count, int64_t bytes) {
  for (int64_t i = 0; i < count; ++i) {
    tally.bytes += bytes;
    tally.pendingEnds.push_back(tally.bytes);
  }
  int64_t handedOver = tally.bytes - static_cast<int64_t>(TextPendingBytes(app.sharedText));
  std::vector<int64_t>& ends = tally.pendingEnds;
  while (tally.firstPending < ends.size() && ends[tally.firstPending] <= handedOver) {
    ++tally.firstPending;
    ++tally.recordsHandedOver;
  }
  // The ends handed over are dropped in one go, once they are the larger part.
  if (tally.firstPending > ends.size() / 2) {
    ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(tally.firstPending));
    tally.firstPending = 0;
  }
}

void EndOutputTally() {
  SetRunTimeErrorNote({});
  tally = OutputTally();
}
