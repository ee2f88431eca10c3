#pragma once

void CommandConvertDbase();  // 109
// Writes every record of the open table to outputFileName; command 109 calls it after its
// checks. True when every record was converted; every other way out has shown its own box.
bool ConvertDbaseTable();
