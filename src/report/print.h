/*
 * Declares the command that prints the open files and structure.
 */
#pragma once

void CommandPrintStruc();
