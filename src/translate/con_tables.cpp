/*
 * Builds the translation tables of an EBCDIC code page by asking iconv which character each byte
 * stands for. The Windows-1252 pair is made in passes that give out each target byte once, so one
 * direction can be inverted to get the other. The IBM437 pair is worked out separately for each
 * direction.
 */
#include "translate/con_tables.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/fixed_locale.h"
#include "translate/iconv_code_page.h"

namespace {

constexpr char kAnsi[] = "WINDOWS-1252";
constexpr char kOem[] = "IBM437";

// The byte that stands for an EBCDIC byte its target code page cannot show: the number of
// its character when that fits a byte, else the EBCDIC byte's own number.
unsigned char SameNumbered(unsigned char ebcdic, std::optional<char32_t> character) {
  if (character && *character < 256) return static_cast<unsigned char>(*character);
  return ebcdic;
}

// The order of the passes matters: real character matches claim their bytes first, so that a byte
// taken merely for its number cannot displace one.
void MakeAnsiPair(const CodePage& ebcdic, ConTables& tables) {
  std::array<bool, 256> assigned{};
  std::array<bool, 256> used{};
  auto assign = [&](int from, unsigned char to) {
    tables.ebcToAns[from] = to;
    assigned[from] = true;
    used[to] = true;
  };

  const CodePage ansi(kAnsi);
  for (int e = 0; e < 256; ++e) {
    std::optional<char32_t> character = ebcdic.Decode(e);
    if (!character) continue;
    std::optional<unsigned char> a = ansi.Encode(*character);
    if (a && !used[*a]) assign(e, *a);
  }
  std::vector<int> deferred;
  for (int e = 0; e < 256; ++e) {
    if (assigned[e]) continue;
    // For example, U+0085 has no Windows-1252 byte and asks for 0x85, which it gets unless a
    // character already holds it.
    unsigned char wanted = SameNumbered(e, ebcdic.Decode(e));
    if (used[wanted]) {
      deferred.push_back(e);
    } else {
      assign(e, wanted);
    }
  }
  // Both sides have 256 bytes, so as many targets are free as bytes are deferred, and the scan
  // finds one for each.
  int next = 0;
  for (int e : deferred) {
    while (used[next]) ++next;
    assign(e, next);
  }
  for (int e = 0; e < 256; ++e) tables.ansToEbc[tables.ebcToAns[e]] = e;
}

void MakeOemPair(const CodePage& ebcdic, ConTables& tables) {
  const CodePage oem(kOem);
  for (int e = 0; e < 256; ++e) {
    std::optional<char32_t> character = ebcdic.Decode(e);
    std::optional<unsigned char> o = character ? oem.EncodeNearest(*character) : std::nullopt;
    tables.ebcToAsc[e] = o ? *o : SameNumbered(e, character);
  }
  // Not an inversion of ebcToAsc, because several EBCDIC bytes may share one IBM437 byte there.
  for (int o = 0; o < 256; ++o) {
    std::optional<char32_t> character = oem.Decode(o);
    std::optional<unsigned char> e = character ? ebcdic.EncodeNearest(*character) : std::nullopt;
    tables.ascToEbc[o] = e ? *e : o;
  }
}

}  // namespace

ConTables MakeConTables(const std::string& ebcdicCodePage) {
  const FixedLocale locale;
  if (!locale.Held()) throw std::runtime_error("the locale C.UTF-8 is missing");
  ConTables tables;
  const CodePage ebcdic(ebcdicCodePage);
  MakeAnsiPair(ebcdic, tables);
  MakeOemPair(ebcdic, tables);
  for (int i = 0; i < 256; ++i) tables.customer[i] = i;
  return tables;
}
