#pragma once

void CommandOpenStructure();
void OpenStructureFile();
void LoadStructureFile();
void WriteStructureFile();
