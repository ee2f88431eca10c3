// The menu bar start-up hands over (SetMenu), for drawing, marks and the recorder.
#pragma once

#include <span>

#include "platform/platform.h"

std::span<const MenuEntry> GivenMenu();
