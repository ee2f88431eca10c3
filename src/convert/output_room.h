// Memory in which a run lays out a block of output records, then writes them: the output
// file's own buffer where it has the room, which saves copying them there, else memory of its
// own.
#pragma once

#include <cstddef>
#include <vector>

class OutputRoom {
 public:
  // Room for the next `bytes` of output at most.
  char* Take(size_t bytes);
  // Writes the next `count` bytes of the room, those after the ones it wrote before.
  void Write(size_t count);

 private:
  char* room_ = nullptr;
  bool inFile_ = false;
  size_t written_ = 0;
  std::vector<char> own_;
};
