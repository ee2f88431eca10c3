// The menu resource "Tessaro": every item in menu order, with its command number, exact
// text and its check mark at start-up.
#pragma once

#include <span>

#include "platform/platform.h"

// The command number of every menu item: what the menu table gives each item, the dispatch
// runs, the check marks name and the scripts choose.
enum Command : int {
  kOpenDbase = 101,
  kExit = 104,
  kOpenDataFile = 105,
  kForward = 107,
  kBackward = 108,
  kConvertDbase = 109,
  kGoto = 110,
  kConvertDataFile = 111,
  kClose = 112,
  kPrintStruc = 113,
  kInfoStruc = 114,
  kExportCsv = 115,
  kNoTranslate = 201,
  kEbcToAsc = 202,
  kEbcToAns = 203,
  kAscToEbc = 204,
  kAnsToEbc = 205,
  kAnsToAsc = 206,
  kAscToAns = 207,
  kCustomer = 208,
  kCodePage = 209,
  kGuessCodePage = 210,
  kDelRecord = 301,
  kAppendRunNo = 302,
  kSplitFile = 304,
  kOriginal = 400,
  kAscii = 401,
  kEbcdic = 403,
  kFixRecLength = 404,
  kVariableRecLength = 405,
  kMakeFix = 500,
  kErrorLog = 503,
  kPrefix = 505,
  kSuffix = 506,
  kSample = 600,
  kOpenStructure = 802,
  kOpenCopybook = 804,
  kHelpIndex = 901,
  kPosition = 903,
  kAbout = 999,
};

// The entries of the menu bar, left to right.
std::span<const MenuEntry> MenuBar();
