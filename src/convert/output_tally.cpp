#include "convert/output_tally.h"

#include <algorithm>
#include <deque>

#include "platform/platform.h"
#include "session/app_state.h"

namespace {

struct OutputTally {
  std::string fileName;
  int64_t bytes = 0;
  int64_t recordsHandedOver = 0;    // records whose every byte went to the system
  std::deque<int64_t> pendingEnds;  // where the other records end, in the order written
};

OutputTally tally;

// What a failed write leaves: the bytes the file really holds, whole records among them.
std::string IncompleteOutputNote() {
  int64_t onDisk = FileSizeOnDisk(tally.fileName);
  auto wholePending = std::upper_bound(tally.pendingEnds.begin(), tally.pendingEnds.end(), onDisk) -
                      tally.pendingEnds.begin();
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
void TallyRecord(int64_t bytes) {
  tally.bytes += bytes;
  tally.pendingEnds.push_back(tally.bytes);
  int64_t handedOver = tally.bytes - static_cast<int64_t>(TextPendingBytes(app.sharedText));
  while (!tally.pendingEnds.empty() && tally.pendingEnds.front() <= handedOver) {
    tally.pendingEnds.pop_front();
    ++tally.recordsHandedOver;
  }
}

void EndOutputTally() {
  SetRunTimeErrorNote({});
  tally = OutputTally();
}
