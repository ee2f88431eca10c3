#!/bin/sh
# The longest-line scan that opening a variable file of CR LF lines runs, beside `wc -l` on
# the same file. Target: at most 1.2 x wc -l; memory flat.
#
#   bench/line_scan.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"

# Lines of 78 characters and CR LF, 12,500 to the MB.
mawk -v lines=$((megabytes * 12500)) 'BEGIN { line = sprintf("%078d", 0)
  for (i = 0; i < lines; i++) printf "%s\r\n", line }' > lines.dat
: > customer.con
printf 'menu File/Filetyp/Variable_RecLength\nyes\nmenu File/Open/DAT_FILE *.*\nfile lines.dat\nok\nok\nmenu File/Exit\n' > scan.script
printf 'menu File/Exit\n' > start.script

wc=$(best_seconds wc -l lines.dat)
start=$(best_seconds "$replay" start.script)
scan=$(best_seconds "$replay" scan.script)
memory=$(peak_kb "$replay" scan.script)

printf '%s MB of CR LF lines\n' "$megabytes"
printf 'wc -l              %7.3f s\n' "$wc"
printf 'line scan          %7.3f s   %.2f x wc -l (target 1.2)\n' "$scan" \
  "$(ratio "$scan - $start" "$wc")"
printf 'peak memory        %7d KB\n' "$memory"
