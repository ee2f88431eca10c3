#pragma once

enum class DelimiterKind { Record, Field, Text };

// Prompts for one delimiter, typed as a character or a decimal code, and confirms it.
void AskDelimiter(DelimiterKind kind);
