#include "translate/translate_text.h"

#include <algorithm>

#include "session/app_state.h"
#include "session/open_files.h"
#include "translate/load_table.h"

namespace {

// Translates the first `length` bytes of `text` to EBCDIC through "anstoebc.con". A missing
// file leaves the table as it was (all zero bytes if it was never loaded).
template <size_t N>
void TranslateToEbcdic(std::array<char, N>& text, int length) {
  LoadTable("anstoebc.con", app.translationTables.ansToEbc);
  const int count = std::min<int>(length, N);
  for (int j = 0; j < count; ++j) {
    text[j] =
        static_cast<char>(app.translationTables.ansToEbc[static_cast<unsigned char>(text[j])]);
  }
  CloseTableFile();
}

}  // namespace

void TranslateInsertText() { TranslateToEbcdic(app.insertText, app.insertLength); }

void TranslateSampleRecord() { TranslateToEbcdic(app.workRecord, app.sampleRecordLength); }
