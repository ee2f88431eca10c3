#pragma once

void CommandConvertDbase();
// Writes every record of the open table to outputFileName; the kConvertDbase command calls it after
// its checks. True when every record was converted; every other way out has shown its own box.
bool ConvertDbaseTable();
