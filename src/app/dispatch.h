#pragma once

#include <cstdint>

#include "platform/platform.h"

// The window procedure of the console window: menu commands run their handler, every other
// message goes on to the console's own handler.
int32_t DispatchCommand(WindowHandle window, uint16_t message, uint16_t wParam, int32_t lParam);
