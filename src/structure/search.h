#pragma once

void CommandMakeFix();   // 500
void CommandErrorLog();  // 503
void SearchStructure();
