/*
 * Take settles where a block is laid out, and Write follows that choice until the next Take.
 */
#include "convert/output_room.h"

#include <algorithm>
#include <string_view>

#include "platform/platform.h"
#include "session/app_state.h"

char* OutputRoom::Take(size_t bytes) {
  room_ = TextWriteRoom(app.sharedText, bytes);
  inFile_ = room_ != nullptr;
  if (!inFile_) {
    // Only ever grows, so later, smaller blocks reuse the memory.
    own_.resize(std::max(own_.size(), bytes));
    room_ = own_.data();
  }
  written_ = 0;
  return room_;
}

void OutputRoom::Write(size_t count) {
  if (inFile_) {
    TextWriteFilled(app.sharedText, count);
  } else {
    TextWrite(app.sharedText, std::string_view(room_ + written_, count));
  }
  written_ += count;
}
