/*
 * Checks, runs and ends one export, whichever kind of file is open.
 */
#pragma once

void CommandExportCsv();
