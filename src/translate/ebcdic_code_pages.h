// The EBCDIC code pages the Code Page command offers, each with the language of its country.
#pragma once

#include <string>
#include <vector>

struct EbcdicCodePage {
  const char* name;      // iconv's name
  const char* language;  // ISO 639-1 code, or "" for a page of no one language
};

// The code pages iconv has, in menu order.
const std::vector<EbcdicCodePage>& EbcdicCodePages();

constexpr char kDefaultEbcdicCodePage[] = "IBM037";
