// Preloaded into tessaro-replay by tests: when the program creates a file whose name ends with
// SHRINK_ON_CREATE, the file SHRINK_FILE is cut to SHRINK_TO bytes, as another program that
// rewrites it meanwhile would. A deterministic point inside a run, with no timing.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

void ShrinkWhenCreating(const char* path, int flags) {
  const char* trigger = std::getenv("SHRINK_ON_CREATE");
  const char* file = std::getenv("SHRINK_FILE");
  const char* size = std::getenv("SHRINK_TO");
  if (!(flags & O_CREAT) || !trigger || !file || !size) return;
  if (!std::string_view(path).ends_with(trigger)) return;
  if (truncate(file, std::atoll(size)) != 0) std::abort();
}

int OpenThrough(const char* name, const char* path, int flags, va_list arguments) {
  ShrinkWhenCreating(path, flags);
  auto next = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, name));
  mode_t mode = (flags & O_CREAT) ? va_arg(arguments, mode_t) : 0;
  return next(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = OpenThrough("open", path, flags, arguments);
  va_end(arguments);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = OpenThrough("open64", path, flags, arguments);
  va_end(arguments);
  return fd;
}
