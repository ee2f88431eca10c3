// One character at a time through iconv: a code page byte to its Unicode character and a
// Unicode character to a code page byte, exactly or in its nearest form.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>

class CodePage {
 public:
  explicit CodePage(const std::string& name);

  // The character of `byte`, or nothing when the code page leaves the byte undefined.
  std::optional<char32_t> Decode(unsigned char byte) const;
  // The byte of `character`, or nothing when the code page lacks it.
  std::optional<unsigned char> Encode(char32_t character) const;
  // The exact byte, else iconv's nearest form when that is one byte other than the "?" that
  // stands for a character iconv cannot approximate.
  std::optional<unsigned char> EncodeNearest(char32_t character) const;

 private:
  class Converter {
   public:
    Converter(const std::string& to, const std::string& from, const std::string& codePage);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // The whole of `input` converted, or nothing when iconv refuses any part of it.
    std::optional<std::string> Convert(const std::string& input) const;

   private:
    iconv_t handle_;
  };

  Converter decode_;
  Converter encode_;
  Converter transliterate_;
  std::optional<unsigned char> placeholder_;  // the "?" of the code page
};
