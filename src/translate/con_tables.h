// The five translation tables of an EBCDIC code page, made from iconv's code pages.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

struct ConTables {
  ByteTable ebcToAns;
  ByteTable ansToEbc;
  ByteTable ebcToAsc;
  ByteTable ascToEbc;
  ByteTable customer;
};

// EBCDIC and Windows-1252 form a bijection: iconv's mapping where both sides have the
// character; every EBCDIC byte without a Windows-1252 character (the C1 controls) takes a
// Windows-1252 byte without an EBCDIC character, the byte of the control's own number where it
// is free, else the lowest free one. ansToEbc is the inverse of ebcToAns.
//
// EBCDIC and IBM437: iconv's mapping, else iconv's nearest form, else the byte of the same
// number: towards IBM437 the number of the character (the C1 control U+0085 gives 0x85), the
// EBCDIC byte's own number when it has no character; towards EBCDIC the IBM437 byte's number.
//
// customer is the identity.
ConTables MakeConTables(const std::string& ebcdicCodePage);
