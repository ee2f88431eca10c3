#pragma once

// Puts every option back to its default and closes the data file and the table file.
void ResetOptions();
