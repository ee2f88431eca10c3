#pragma once

void CommandPrefix();
void CommandSuffix();
void AskInsertText();
