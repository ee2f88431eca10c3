// The insert text and the sample record in the data file's character set.
#pragma once

void TranslateInsertText();
void TranslateSampleRecord();
