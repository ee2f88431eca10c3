/*
 * Declares the command that writes copies of one sample record.
 */
#pragma once

void CommandSample();
