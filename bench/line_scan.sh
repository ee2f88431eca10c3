#!/bin/sh
# The line scan of a variable data file against `wc -l` on the same 200 MB file of CR LF
# lines; the scan should take at most about twice as long. Also times the record scan of a
# semicolon file of the same size and the opening of the file as fixed-length records.
#
#   bench/line_scan.sh [path/to/tessaro-replay]
set -eu

replay=$(realpath "${1:-build/release/tessaro-replay}")
. "$(dirname "$0")/timing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 2.5 million lines of 78 characters and CR LF: 200 MB.
awk 'BEGIN { line = sprintf("%078d", 0); for (i = 0; i < 2500000; i++) printf "%s\r\n", line }' \
  > lines.dat
tr -d '\r' < lines.dat | tr '\n' ';' > records.dat
: > customer.con


printf 'menu 405\nyes\nmenu 105\nfile lines.dat\nok\nok\n' > line_scan.script
printf 'menu 405\nno\nline ;\nmenu 105\nfile records.dat\nline 10\nok\nok\n' > record_scan.script
printf 'menu 105\nfile lines.dat\nmenu 110\nline 2000000\n' > fixed_open.script
printf '' > start.script

wc=$(best_seconds wc -l lines.dat)
start=$(best_seconds "$replay" start.script)
line=$(best_seconds "$replay" line_scan.script)
record=$(best_seconds "$replay" record_scan.script)
fixed=$(best_seconds "$replay" fixed_open.script)

printf 'wc -l                  %6.3f s\n' "$wc"
printf 'start-up alone         %6.3f s\n' "$start"
printf 'line scan              %6.3f s   (%.2f x wc -l)\n' "$line" "$(echo "($line - $start) / $wc" | bc -l)"
printf 'record scan            %6.3f s\n' "$record"
printf 'fixed open and Goto    %6.3f s\n' "$fixed"
