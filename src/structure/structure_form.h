#pragma once

// The check's form: the user keys in the length of each field until the total reaches
// recLength; then recLength is that total.
void AskStructureForm();
