// The steps the open, close and reset commands share.
#pragma once

#include <string>

#include "platform/platform.h"
#include "session/app_state.h"

// Closes the table's file; on success its buffers are freed. dbaseError holds the outcome.
void CloseDbaseTable(DbaseTable& table);

// Each closes its file when it is open and clears its flag.
void CloseTableFile();
void CloseOpenDbaseTable();
void CloseOpenDataFile();

// The open data file read again from its first record.
void RewindDataFile();

// A command refused for the open dBASE table: a beep, every option reset, the table closed
// and the console cleared.
void DropOpenDbaseTable();

// The refusal of an option that needs a data file while a dBASE table is open: the error box,
// then DropOpenDbaseTable.
void RefuseForOpenDbaseTable(const std::string& text);

// True when `name`, relative to the working directory, is the open data file itself (under
// any name: the same path, a link).
bool IsOpenDataFile(const std::string& name);

// An open command's choice, made from the folder of the last one after the open table is
// closed, and the open data file unless `keepDataFile`. On OK `chosenPath` and `chosenTitle`
// hold the choice and `currentDir` its folder.
bool ChooseFileToOpen(const FileDialog& dialog, bool keepDataFile = false);
// The same for the commands that open one kind of file: the dialog offers only `kind` and adds
// `extension` to a name typed without one.
bool ChooseFileOfKind(const FileFilter& kind, const std::string& extension);
