#pragma once

void CommandPrintStruc();  // 113
