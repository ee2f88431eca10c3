/*
 * The two commands that switch the insert before or after a record's data.
 */
#pragma once

void CommandPrefix();
void CommandSuffix();
