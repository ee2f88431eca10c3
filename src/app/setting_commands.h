// Commands that only change a setting, show help or end the program.
#pragma once

void CommandOriginal();        // 400
void CommandAscii();           // 401
void CommandFixRecLength();    // 404
void CommandDeletedRecords();  // 301
void CommandHelpIndex();       // 901
void CommandAbout();           // 999
void CommandExit();            // 104
