/*
 * Looks up the libcups functions at run time and hands them out as one table of pointers. Cups()
 * attempts the load on its first call and keeps that outcome, success or failure, for the rest of
 * the process.
 */
#include "platform/cups_library.h"

#include <dlfcn.h>

namespace {

constexpr char kLibraryName[] = "libcups.so.2";

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool Load(CupsLibrary& cups) {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  // The chain stops at the first missing symbol and leaves the later pointers null, so Cups()
  // gives out the table only when every Bind succeeded.
  return Bind(library, "cupsGetNamedDest", cups.getNamedDest) &&
         Bind(library, "cupsFreeDests", cups.freeDests) &&
         Bind(library, "cupsLastErrorString", cups.lastErrorString) &&
         Bind(library, "cupsCreateJob", cups.createJob) &&
         Bind(library, "cupsStartDocument", cups.startDocument) &&
         Bind(library, "cupsWriteRequestData", cups.writeRequestData) &&
         Bind(library, "cupsFinishDocument", cups.finishDocument) &&
         Bind(library, "cupsCancelJob2", cups.cancelJob);
}

}  // namespace

const CupsLibrary* Cups() {
  static CupsLibrary cups;
  static const bool loaded = Load(cups);
  return loaded ? &cups : nullptr;
}
