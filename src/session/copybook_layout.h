// The record layout a COBOL copybook describes: its elementary fields in record order.
#pragma once

#include <string>
#include <vector>

enum class Usage { Display, Binary, Packed };

// Where a signed DISPLAY number keeps its sign: in the zone of its last or first digit, or in a
// byte of its own.
enum class SignPlace { Trailing, Leading, TrailingSeparate, LeadingSeparate };

struct CopybookField {
  std::string name;  // the data name, with _1, _2, ... for each OCCURS around it; or FILLER
  int line = 0;      // the copybook line of its entry
  int offset = 0;    // from 0
  int length = 0;    // bytes in the record
  Usage usage = Usage::Display;
  bool numeric = false;
  bool isSigned = false;
  SignPlace sign = SignPlace::Trailing;
  int digits = 0;  // the picture's 9s
  // value = stored digits x 10^-scale; P positions right of the digits make it negative.
  int scale = 0;
  bool filler = false;
  bool redefining = false;  // inside a REDEFINES or a later 01 record: listed, never converted
};

struct Copybook {
  std::vector<CopybookField> fields;
  int recordLength = 0;  // the fields that are not redefining
};
