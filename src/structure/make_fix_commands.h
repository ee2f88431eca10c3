// The Make_Fix and Error_Log options.
#pragma once

void CommandMakeFix();
void CommandErrorLog();
