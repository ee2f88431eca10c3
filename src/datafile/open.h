/*
 * Declares the calls that open a data file and name its outputs.
 */
#pragma once

void CommandVariableRecLength();
void CommandOpenDataFile();
void OpenDataFile();
void DeriveOutputNames();
