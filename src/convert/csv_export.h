#pragma once

void CommandExportCsv();  // 115
