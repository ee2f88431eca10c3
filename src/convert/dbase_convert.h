/*
 * Entry to the conversion of the open dBASE table into a flat data file.
 */
#pragma once

void CommandConvertDbase();
