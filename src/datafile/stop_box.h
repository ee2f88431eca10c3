#pragma once

#include <string>

// A stop box captioned "ERROR" with OK, no owner.
void StopBox(const std::string& text);
