#!/bin/sh
# The structure search with Error.log over a semicolon file of CR LF lines, beside mawk
# computing the same maxima (the longest value of every field). Opening a variable file scans
# it once first, so the search's own time is the run with the search less the run that only
# opens the file. Target: at most 0.08 x mawk; memory flat.
#
#   bench/structure_search.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"

semicolon_records $((megabytes * 1000000)) 7 1 > data.txt
: > customer.con
printf 'menu File/Filetyp/Variable_RecLength\nyes\nmenu File/Open/DAT_FILE *.*\nfile data.txt\nmenu File/Exit\n' > open.script
printf 'menu File/Filetyp/Variable_RecLength\nyes\nmenu File/Open/DAT_FILE *.*\nfile data.txt\nmenu Option/Error_Log\nyes\nmenu Option/Make_Fix\nyes\nyes\nline ;\nno\nyes\nmenu File/Exit\n' \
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
