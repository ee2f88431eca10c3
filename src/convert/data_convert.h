#pragma once

void CommandConvertDataFile();  // 111
void ConvertDataFile();
