#pragma once

#include "session/app_state.h"

void CommandInfoStruc();
void ShowDbaseInfo();
void ShowDataFileInfo();
void ShowDbaseFieldList(DbaseTable& table);
