// tessaro --record FILE: every action of the user becomes a replay script line, written as
// it happens, so that the script so far survives a closed window or a killed program.
// Without a recording every Record call does nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// Reads the command line: nothing, or --record FILE with --input to record the first chosen
// file as `input`. A wrong one, or a FILE that cannot be written, ends with status 64.
void StartRecordingFromCommandLine(int argc, char** argv);

void RecordMenu(int command);
// `folder` is where the dialog started; `chosen` is null when it was cancelled.
void RecordFileChoice(const std::string& folder, const ChosenFile* chosen);
void RecordAnswer(int answer);  // of a Yes/No box
void RecordLine(std::string_view typed);
void RecordKey(int key);
// Each poll of the keyboard: the ones without a key before a key are counted as `polls`.
void RecordPoll(bool keyWaiting);
void RecordClose();
// RecordClose for a signal handler: only async-signal-safe calls.
void RecordCloseFromSignal();
