#!/bin/sh
# The structure search with Error.log over a semicolon file of CR LF lines, beside mawk
# computing the same maxima (the longest value of every field). Opening a variable file scans
# it once first, so the search's own time is the run with the search less the run that only
# opens the file. Target: at most 0.08 x mawk; memory flat.
#
#   bench/structure_search.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
megabytes=${1:-200}
replay=$(replay_binary "${2:-}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mawk -v bytes=$((megabytes * 1000000)) 'BEGIN {
  srand(7)
  while (written < bytes) {
    line = sprintf("%07d;%s;%s;%d;%.2f;%s", n++, substr("SmithMillerBakerFischerYoung", 1 + int(rand() * 20), 1 + int(rand() * 8)),
                   substr("JohnAnneTomMariaPaulLinda", 1 + int(rand() * 18), 1 + int(rand() * 6)),
                   int(rand() * 100000), rand() * 1000, substr("Oak Street 12 Main Road 7 Hill Lane", 1 + int(rand() * 20), 1 + int(rand() * 15)))
    if (n % 1000 == 0) line = line ";extra"
    printf "%s\r\n", line
    written += length(line) + 2
  }
}' > data.txt
: > customer.con
printf 'menu 405\nyes\nmenu 105\nfile data.txt\nmenu 104\n' > open.script
printf 'menu 405\nyes\nmenu 105\nfile data.txt\nmenu 503\nyes\nmenu 500\nyes\nyes\nline ;\nno\nyes\nmenu 104\n' \
  > search.script
maxima='{ sub(/\r$/, ""); for (i = 1; i <= NF; i++) if (length($i) > m[i]) m[i] = length($i) }
  END { for (i in m) print i, m[i] }'

open=$(best_seconds "$replay" open.script)
search=$(best_seconds "$replay" search.script)
mawk=$(best_seconds mawk -F';' "$maxima" data.txt)
memory=$(peak_kb "$replay" search.script)
test -s data.str && test -s Error.log

printf '%s MB of semicolon records\n' "$megabytes"
printf 'mawk maxima        %7.3f s\n' "$mawk"
printf 'open (line scan)   %7.3f s\n' "$open"
printf 'search             %7.3f s   %.3f x mawk (target 0.08)\n' "$(echo "$search - $open" | bc)" \
  "$(ratio "$search - $open" "$mawk")"
printf 'peak memory        %7d KB\n' "$memory"
