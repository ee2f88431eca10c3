#pragma once

#include "session/app_state.h"

void CommandInfoStruc();  // 114
void ShowDbaseInfo();
void ShowDataFileInfo();
void ShowDbaseFieldList(DbaseTable& table);
