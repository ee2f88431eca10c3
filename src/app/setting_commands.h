// Commands that only change a setting, show help or end the program.
#pragma once

void CommandOriginal();
void CommandAscii();
void CommandFixRecLength();
void CommandDeletedRecords();
void CommandHelpIndex();
void CommandAbout();
void CommandExit();