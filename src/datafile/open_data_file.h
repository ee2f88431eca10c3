// Opening the chosen data file: its records measured, counted and shown.
#pragma once

void OpenDataFile();
