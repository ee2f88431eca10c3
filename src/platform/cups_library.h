// libcups, loaded when a print job first needs it: start-up then costs no library loads for
// a feature most runs never use.
#pragma once

#include <cups/cups.h>

struct CupsLibrary {
  decltype(&cupsGetNamedDest) getNamedDest;
  decltype(&cupsFreeDests) freeDests;
  decltype(&cupsLastErrorString) lastErrorString;
  decltype(&cupsCreateJob) createJob;
  decltype(&cupsStartDocument) startDocument;
  decltype(&cupsWriteRequestData) writeRequestData;
  decltype(&cupsFinishDocument) finishDocument;
  decltype(&cupsCancelJob2) cancelJob;
};

// The loaded library, or nullptr when it or one of its functions is missing: then no print
// destination is reachable.
const CupsLibrary* Cups();
