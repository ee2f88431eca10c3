// The dialog steps every command uses.
#pragma once

#include <string>

// MessageBeep(4) and a Yes/No box captioned "CHECK" unless told; every answer but No counts as
// Yes.
bool Question(const std::string& text, const std::string& caption = "CHECK");
// A stop box captioned "Error" with OK.
void ErrorBox(const std::string& text);
// A stop box captioned "ERROR" with OK.
void StopBox(const std::string& text);
// MessageBeep(48) and an exclamation box with OK: a step is done, or a thing to take note of.
void ExclamationBox(const std::string& text, const std::string& caption);
// MessageBeep(16) and the stop box: a command refuses.
void Refuse(const std::string& text);
