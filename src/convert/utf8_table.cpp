#include "convert/utf8_table.h"

#include <optional>

#include "platform/platform.h"
#include "session/app_state.h"
#include "session/mode_words.h"
#include "translate/iconv_code_page.h"

namespace {

void SetCharacter(Utf8Table& table, int byte, char32_t c) {
  std::array<char, 4>& out = table.bytes[byte];
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    table.length[byte] = 1;
  } else if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | c >> 6);
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    table.length[byte] = 2;
  } else if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | c >> 12);
    out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    table.length[byte] = 3;
  } else {
    out[0] = static_cast<char>(0xF0 | c >> 18);
    out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    table.length[byte] = 4;
  }
}

// The characters of an iconv code page. A byte the code page leaves undefined stands for the
// character of its own number; NUL becomes a blank, so that it is trimmed like one.
Utf8Table MakeUtf8Table(const std::string& codePage) {
  const CodePage decoder(codePage);
  Utf8Table table;
  for (int byte = 0; byte < 256; ++byte) {
    std::optional<char32_t> c = decoder.Decode(static_cast<unsigned char>(byte));
    SetCharacter(table, byte, !c ? char32_t(byte) : *c == 0 ? U' ' : *c);
  }
  return table;
}

// Each byte first through `table`: EBCDIC through its table to Windows-1252.
Utf8Table Utf8ThroughTable(const Utf8Table& target, const ByteTable& table) {
  Utf8Table through;
  for (int byte = 0; byte < 256; ++byte) {
    through.bytes[byte] = target.bytes[table[byte]];
    through.length[byte] = target.length[table[byte]];
  }
  return through;
}

}  // namespace

Utf8Table Utf8TableForEbcdic() {
  return Utf8ThroughTable(MakeUtf8Table("WINDOWS-1252"), app.translationTables.ebcToAns);
}

Utf8Table Utf8TableForFileTyp() {
  if (app.FileTyp == file_typ::kAscii) return MakeUtf8Table(OemCodePage());
  if (app.FileTyp == file_typ::kEbcdic) return Utf8TableForEbcdic();
  return MakeUtf8Table("WINDOWS-1252");
}

void AppendUtf8(const Utf8Table& table, std::string_view bytes, std::string& text) {
  size_t at = text.size();
  // Every byte takes at most four; the characters are copied whole and the text cut after.
  text.resize(at + 4 * bytes.size());
  char* out = text.data() + at;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    const std::array<char, 4>& utf8 = table.bytes[byte];
    out[0] = utf8[0];
    out[1] = utf8[1];
    out[2] = utf8[2];
    out[3] = utf8[3];
    out += table.length[byte];
  }
  text.resize(static_cast<size_t>(out - text.data()));
}
