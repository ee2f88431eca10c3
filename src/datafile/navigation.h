#pragma once

void CommandForward();   // 107
void CommandBackward();  // 108
void CommandPosition();  // 903
void CommandGoto();      // 110
