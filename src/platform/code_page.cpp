#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/fixed_locale.h"
#include "platform/platform.h"

namespace {

constexpr char kAnsiCodePage[] = "WINDOWS-1252";
constexpr char kDefaultOemCodePage[] = "IBM437";
constexpr char kOemVariable[] = "TESSARO_OEM";

struct CodePageTables {
  ByteTable oemToAnsi;
  ByteTable ansiToOem;
};

class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The whole conversion of one byte; empty when iconv has no form for it. EINVAL means that
  // the byte only begins a character of a multi-byte code page.
  std::string Convert(unsigned char byte) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(byte);
    char out[16];
    char* inPtr = &in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
    if (iconv(handle_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
    return std::string(out, outPtr);
  }

 private:
  iconv_t handle_;
};

// The nearest single byte in the target for each byte: transliteration may give several
// characters ("EUR" for the euro sign), of which the first stands for it; a multi-byte
// character, or none at all, gives "?".
ByteTable BuildTable(Converter& convert, Converter& decodeTarget) {
  ByteTable table;
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<unsigned char>(byte);
    if (byte < 0x80) continue;
    std::string result = convert.Convert(static_cast<unsigned char>(byte));
    bool single =
        !result.empty() && (static_cast<unsigned char>(result[0]) < 0x80 || result.size() == 1 ||
                            !decodeTarget.Convert(result[0]).empty());
    table[byte] = single ? static_cast<unsigned char>(result[0]) : '?';
  }
  return table;
}

CodePageTables BuildTables() {
  FixedLocale locale;
  std::string oem = OemCodePage();
  Converter oemToAnsi(std::string(kAnsiCodePage) + "//TRANSLIT", oem);
  Converter ansiToOem(oem + "//TRANSLIT", kAnsiCodePage);
  Converter decodeAnsi("UTF-8", kAnsiCodePage);
  Converter decodeOem("UTF-8", oem);
  if (!oemToAnsi.Valid() || !ansiToOem.Valid() || !decodeAnsi.Valid() || !decodeOem.Valid()) {
    ProgramExit(2, std::string(kOemVariable) + ": iconv knows no code page \"" + oem + "\"");
  }
  return {BuildTable(oemToAnsi, decodeAnsi), BuildTable(ansiToOem, decodeOem)};
}

const CodePageTables& Tables() {
  static const CodePageTables tables = BuildTables();
  return tables;
}

void ConvertInPlace(char* text, const ByteTable& table) {
  for (; text && *text; ++text) *text = static_cast<char>(table[static_cast<unsigned char>(*text)]);
}

}  // namespace

std::string OemCodePage() {
  const char* named = std::getenv(kOemVariable);
  return named && *named ? named : kDefaultOemCodePage;
}

void OemToAnsi(char* text) { ConvertInPlace(text, Tables().oemToAnsi); }

void AnsiToOem(char* text) { ConvertInPlace(text, Tables().ansiToOem); }

unsigned char OemToAnsiByte(unsigned char byte) { return Tables().oemToAnsi[byte]; }

unsigned char AnsiToOemByte(unsigned char byte) { return Tables().ansiToOem[byte]; }
