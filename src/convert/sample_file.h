#pragma once

void CommandSample();  // 600
void MakeSampleFile();
