/*
 * Commands that load a structure description into the shared state and write one out.
 */
#pragma once

void CommandOpenStructure();
void WriteStructureFile();
