// The CSV export of the open data file with a copybook in use.
#pragma once

// The elementary fields but FILLER and the redefining ones are the columns, their names the
// header row. A fixed record's numbers are decoded by their usage, never through the character
// table; a number whose bytes are none is written empty and counted in a box after the run.
bool ExportCopybookFile();
