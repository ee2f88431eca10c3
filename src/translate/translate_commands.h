#pragma once

#include "session/menu_table.h"

void CommandTranslate(Command command);  // kNoTranslate to kCustomer
void CommandEbcdic();