// The transcript on standard output: one line an event, UTF-8.
#pragma once

#include <string>
#include <string_view>

// The status of a run whose transcript cannot be written (a full disk, a closed pipe): the
// status of a failed file operation.
constexpr int kTranscriptLostStatus = 2;

// Writes one line and flushes it, so that the transcript so far survives any ending. A failed
// write is reported on standard error and ends the program with kTranscriptLostStatus.
void TranscriptLine(std::string_view line);

// A text in double quotes: \" and \\ escaped, bytes below 0x20 and 0x7F as \xHH, every
// other byte as its Windows-1252 character.
std::string Quoted(std::string_view bytes);

// A path as written after "choose ->": its bytes as they are (file names are UTF-8), only
// control bytes as \xHH so that the line stays one line.
std::string PathText(std::string_view path);
