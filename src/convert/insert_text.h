#pragma once

void CommandPrefix();  // 505
void CommandSuffix();  // 506
void AskInsertText();
