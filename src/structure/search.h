#pragma once

void CommandMakeFix();
void CommandErrorLog();
void SearchStructure();
