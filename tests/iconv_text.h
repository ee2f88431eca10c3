// Text in any iconv code page, for fixtures in EBCDIC, DOS or Windows-1252.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

// `utf8` encoded in `codePage`; a character the code page lacks fails the test.
inline std::string Encoded(const std::string& utf8, const std::string& codePage) {
  iconv_t converter = iconv_open(codePage.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv lacks " << codePage;
    return "";
  }
  std::string in = utf8;
  std::string out(4 * in.size() + 16, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    ADD_FAILURE() << "cannot encode \"" << utf8 << "\" in " << codePage;
  }
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}
