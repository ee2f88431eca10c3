// The steps ByteFile and TextFile share. Each kind closes in its own way: `closeOpenFile`
// writes what it must, closes the descriptor and resets the file, false on a failure.
#pragma once

#include <string>
#include <utility>

#include "platform/file_descriptor.h"
#include "platform/io_error.h"

// A step on a file that is not open fails.
template <typename File>
bool CheckOpen(File& file, IoMode mode) {
  if (file.fd >= 0) return true;
  IoFail(mode, FileNotOpenFailure(), file.name);
  return false;
}

// Closed again; the name stays for the messages of later steps.
template <typename File>
void ResetKeepingName(File& file) {
  std::string name = std::move(file.name);
  file = File();
  file.name = std::move(name);
}

// Opening an open file closes it first, as a fresh open would; then the file carries `name`.
template <typename File, typename Close>
bool PrepareOpen(File& file, const std::string& name, IoMode mode, Close closeOpenFile) {
  IoStart(mode);
  IoFailure failure;
  if (file.fd >= 0 && !closeOpenFile(file, failure)) {
    IoFail(mode, failure, file.name);
    return false;
  }
  file.name = name;
  return true;
}

// PrepareOpen, then the file named `name` is open for reading; false on a failure.
template <typename File, typename Close>
bool OpenToRead(File& file, const std::string& name, IoMode mode, Close closeOpenFile) {
  if (!PrepareOpen(file, name, mode, closeOpenFile)) return false;
  IoFailure failure;
  file.fd = OpenOrdinaryFile(name, failure);
  if (file.fd >= 0) return true;
  IoFail(mode, failure, name);
  return false;
}

template <typename File, typename Close>
void CloseFile(File& file, IoMode mode, Close closeOpenFile) {
  IoStart(mode);
  if (!CheckOpen(file, mode)) return;
  IoFailure failure;
  std::string name = file.name;
  if (!closeOpenFile(file, failure)) IoFail(mode, failure, name);
}
