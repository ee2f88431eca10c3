/*
 * Declares the commands that move through the open file.
 */
#pragma once

void CommandForward();
void CommandBackward();
void CommandPosition();
void CommandGoto();
