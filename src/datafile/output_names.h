// The names of the files written from the open data file.
#pragma once

void DeriveOutputNames();
