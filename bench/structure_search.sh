#!/usr/bin/env bash
# The structure search (Make_Fix, "Structure_Search?" Yes) over a semicolon file of SIZE_MB
# megabytes (200 by default), beside `mawk -F';'` counting the fields of every line.
#
#   bench/structure_search.sh [path/to/tessaro-replay]
#
# Without a path a release build is made in build/release. Opening a variable file scans it
# once before the search, so the search's own time is the run with the search less the run
# that only opens the file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/timing.sh"
replay=${1:-}
if [[ -z $replay ]]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" -j8 --target tessaro-replay >/dev/null
  replay=$root/build/release/tessaro-replay
fi
replay=$(realpath "$replay")
size_mb=${SIZE_MB:-200}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mawk -v bytes=$((size_mb * 1000000)) 'BEGIN {
  srand(7)
  while (written < bytes) {
    line = sprintf("%07d;%s;%s;%d;%.2f;%s", n++, substr("SmithMillerBakerFischerYoung", 1 + int(rand() * 20), 1 + int(rand() * 8)),
                   substr("JohnAnneTomMariaPaulLinda", 1 + int(rand() * 18), 1 + int(rand() * 6)),
                   int(rand() * 100000), rand() * 1000, substr("Oak Street 12 Main Road 7 Hill Lane", 1 + int(rand() * 20), 1 + int(rand() * 15)))
    printf "%s\r\n", line
    written += length(line) + 2
  }
}' >data.txt

printf 'menu 405\nyes\nmenu 105\nfile data.txt\n' >open.script
{ cat open.script; printf 'menu 500\nyes\nyes\nline ;\nno\nyes\n'; } >search.script


open_time=$(best_seconds "$replay" open.script)
search_run=$(best_seconds "$replay" search.script)
mawk_time=$(best_seconds mawk -F';' '{ n += NF } END { print n }' data.txt)
[[ -s data.str ]] || { echo 'the search wrote no structure file' >&2; exit 1; }
search_time=$(echo "$search_run - $open_time" | bc)

printf 'file:                %s MB, %s records\n' "$size_mb" "$(grep -c '' data.txt)"
printf 'open (line scan):    %.2f s\n' "$open_time"
printf 'open + search:       %.2f s\n' "$search_run"
printf 'search:              %.2f s\n' "$search_time"
printf "mawk -F';' NF count: %.2f s\n" "$mawk_time"
if (($(echo "$search_time <= $mawk_time" | bc))); then
  echo 'search is not slower than mawk'
else
  echo 'search is SLOWER than mawk'
  exit 1
fi
