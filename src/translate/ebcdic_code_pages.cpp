/*
 * Offers the EBCDIC code pages from a fixed list of candidates that the installed iconv can
 * convert. Each name is probed by opening a converter and closing it again, and the result is kept
 * for later calls.
 */
#include "translate/ebcdic_code_pages.h"

#include <iconv.h>

namespace {

// The euro pages 1140 to 1149 follow 037 to 871 in the same order of countries.
constexpr EbcdicCodePage kCandidates[] = {
    {"IBM037", "en"},  {"IBM273", "de"},  {"IBM277", "da"},  {"IBM278", "sv"},  {"IBM280", "it"},
    {"IBM284", "es"},  {"IBM285", "en"},  {"IBM297", "fr"},  {"IBM500", ""},    {"IBM871", "is"},
    {"IBM1047", ""},   {"IBM1140", "en"}, {"IBM1141", "de"}, {"IBM1142", "da"}, {"IBM1143", "sv"},
    {"IBM1144", "it"}, {"IBM1145", "es"}, {"IBM1146", "en"}, {"IBM1147", "fr"}, {"IBM1148", ""},
    {"IBM1149", "is"},
};

bool IconvHas(const char* name) {
  iconv_t converter = iconv_open("UTF-32LE", name);
  // iconv_open signals failure with the value -1 cast to iconv_t, not with a null pointer.
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(converter);
  return true;
}

std::vector<EbcdicCodePage> Available() {
  std::vector<EbcdicCodePage> pages;
  for (const EbcdicCodePage& page : kCandidates) {
    if (IconvHas(page.name)) pages.push_back(page);
  }
  return pages;
}

}  // namespace

const std::vector<EbcdicCodePage>& EbcdicCodePages() {
  // Probed on the first call only; the returned reference stays valid until the program ends.
  static const std::vector<EbcdicCodePage> pages = Available();
  return pages;
}
