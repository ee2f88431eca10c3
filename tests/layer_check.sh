#!/usr/bin/env bash
# Fails when an include points against the layers: app/ above the subsystems, the subsystems
# above session/, session/ above platform/. A backend reads platform.h only; its main.cpp alone
# may call the start-up of app/. Outside platform/ nothing calls the system's file interfaces
# directly.
set -uo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2
status=0

refuse() {
  local why=$1 pattern=$2
  shift 2
  local found
  found=$(grep -nP "$pattern" "$@" 2>/dev/null)
  if [ -n "$found" ]; then
    echo "$why:"
    echo "$found"
    status=1
  fi
}

platform_files=$(find platform -name '*.cpp' -o -name '*.h' | grep -vE '^platform/[a-z]+/main\.cpp$')
outside_platform=$(find . -path ./platform -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
subsystems=$(find . -path ./platform -prune -o -path ./app -prune -o -path ./session -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -print)

refuse "platform/ includes app/" '#include "(app|session)/' $platform_files
refuse "the system's file interfaces outside platform/" \
  '#include <(sys/stat\.h|unistd\.h|fcntl\.h|strings\.h|filesystem)>' $outside_platform
refuse "a subsystem includes app/" '#include "app/' $subsystems
refuse "session/ includes app/ or a subsystem" '#include "(?!session/|platform/)[a-z]+/' \
  $(find session -name '*.cpp' -o -name '*.h')
exit $status
