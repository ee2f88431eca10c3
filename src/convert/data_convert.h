#pragma once

void CommandConvertDataFile();  // 111
// True when every record was converted; every other way out has shown its own box.
bool ConvertDataFile();
