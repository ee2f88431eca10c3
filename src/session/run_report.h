// What a long run tells the status line: how far it has come while it lasts, what it wrote
// once it is over, and which file a box asks about.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

// For the life of the scope the status line shows `label` with the part of the input taken:
// `done` of `total` bytes. `done` is asked only when the line is drawn, so the run itself pays
// nothing for it. Without a total only the label shows.
class RunProgress {
 public:
  explicit RunProgress(std::string label, std::function<int64_t()> done = {}, int64_t total = 0);
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  StatusLine Line();

 private:
  std::string label_;
  std::function<int64_t()> done_;
  int64_t total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point shownAt_;
  StatusLine shown_;
  RunProgress* outer_;
};

// For the life of the scope the status line names the file a box asks about.
class FileInQuestion {
 public:
  explicit FileInQuestion(const std::string& fileName);
  ~FileInQuestion();
  FileInQuestion(const FileInQuestion&) = delete;
  FileInQuestion& operator=(const FileInQuestion&) = delete;

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  FileInQuestion* outer_;
};

// A file the run wrote, `count` of `unit` ("record", "field"); named until the next command.
void NoteWritten(const std::string& fileName, int64_t count, const std::string& unit = "record");

// Notes the records one output file got as the scope ends, however the writing ended:
// what `counter` grew by meanwhile.
class WrittenRecords {
 public:
  WrittenRecords(std::string fileName, const int64_t& counter)
      : fileName_(std::move(fileName)), counter_(counter), start_(counter) {}
  ~WrittenRecords() { NoteWritten(fileName_, counter_ - start_); }
  WrittenRecords(const WrittenRecords&) = delete;
  WrittenRecords& operator=(const WrittenRecords&) = delete;

 private:
  std::string fileName_;
  const int64_t& counter_;
  int64_t start_;
};

// A command starts: what the last one wrote gives way.
void StartStatusAction();

// What a run has to say now: a box's file, the progress, or the files written. False when it
// has nothing.
bool RunStatus(StatusLine& line);
