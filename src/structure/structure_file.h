#pragma once

void CommandOpenStructure();  // 802
void OpenStructureFile();
void LoadStructureFile();
void WriteStructureFile();
