#pragma once

void CommandSample();
void MakeSampleFile();
