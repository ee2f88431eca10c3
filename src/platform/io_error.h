// How file operations report a failure: a strict one ends the program, a tolerant one keeps
// its code for LastIoError.
#pragma once

#include <string>

#include "platform/platform.h"

struct IoFailure {
  int code = 0;
  std::string reason;
  int error = 0;  // errno, when a system call failed
};

// What the failing system call was doing, which decides what an errno means.
enum class IoStep { Open, Create, Read, Write, Close };

IoFailure SystemFailure(int error, IoStep step);
IoFailure FileNotOpenFailure();

void ClearLastIoError();

// Every file operation starts here: a tolerant one begins with the code 0. Inline, since a
// strict operation has nothing to do and records are read and written one call each.
inline void IoStart(IoMode mode) {
  if (mode == IoMode::Tolerant) ClearLastIoError();
}
void IoFail(IoMode mode, const IoFailure& failure, const std::string& file);
