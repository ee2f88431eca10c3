#pragma once

void CommandTranslate(int command);  // 201 to 208
void CommandEbcdic();                // 403
