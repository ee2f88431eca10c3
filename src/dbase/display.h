#pragma once

#include "app/app_state.h"

void CommandOpenDbase();  // 101
void DeriveDbaseNames();
void ShowDbaseRecord(DbaseTable& table);
