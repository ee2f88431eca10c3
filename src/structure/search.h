// The structure search and check over the open data file.
#pragma once

void SearchStructure();
