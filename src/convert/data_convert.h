#pragma once

void CommandConvertDataFile();
// True when every record was converted; every other way out has shown its own box.
bool ConvertDataFile();
