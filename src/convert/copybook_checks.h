#pragma once

// With a copybook in use: the translation and field delimiter its conversion needs, and room
// for its records in the buffers. True without a copybook.
bool CopybookRunFits();
