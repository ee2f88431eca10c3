// The command that opens a dBASE table.
#pragma once

void CommandOpenDbase();
