#!/bin/sh
# The data file conversion against `cat` and `dd conv=ascii` on the same EBCDIC file of
# 100-byte records without line ends (200 MB unless a size in MB is given): EBCDIC to ASCII
# with running numbers, as on the typical road. It should take at most about 1.5 times the
# `cat` into a file and less than `dd conv=ascii`. Each is timed three times, the best
# counts; the conversion's peak memory is shown as well.
#
#   bench/convert.sh [path/to/tessaro-replay] [megabytes]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/timing.sh"
replay=$(realpath "${1:-build/release/tessaro-replay}")
megabytes=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/data/*.con "$work"
cd "$work"

# 1000 different records, repeated: every byte an EBCDIC letter, digit or blank, no LF.
awk 'BEGIN { for (i = 0; i < 1000; i++) printf "CUSTOMER %06d %-40s %-30s%013d", i,
  "NAME OF CUSTOMER " i, "STREET " i * 7, i * 12345 }' | iconv -f ASCII -t IBM037 > block.ebc
blocks=$((megabytes * 10))
i=0
while [ "$i" -lt "$blocks" ]; do cat block.ebc; i=$((i + 1)); done > orders.ebc

printf 'menu 403\nmenu 105\nfile orders.ebc\nline 100\nmenu 202\nmenu 302\nyes\nyes\n%s' \
  'menu 111
yes
menu 104
' > convert.script
printf 'menu 104\n' > start.script


to_file() {
  out=$1
  shift
  "$@" > "$out"
}

fresh_convert() {
  rm -f ordersc.dat
  "$replay" convert.script
}

cat=$(best_seconds to_file out.dat cat orders.ebc)
dd=$(best_seconds dd if=orders.ebc of=out.dat conv=ascii)
ddLines=$(best_seconds dd if=orders.ebc of=out.dat conv=ascii cbs=100)
start=$(best_seconds "$replay" start.script)
convert=$(best_seconds fresh_convert)
rm -f ordersc.dat
memory=$(/usr/bin/time -f %M "$replay" convert.script 2>&1 >/dev/null | tail -n 1)
test "$(wc -c < ordersc.dat)" -eq $((megabytes * 10000 * 109))

ratio() { echo "$1 / $2" | bc -l; }
printf '%s MB of 100-byte EBCDIC records, EBCTOASC with running numbers\n' "$megabytes"
printf 'cat into a file          %6.3f s\n' "$cat"
printf 'dd conv=ascii            %6.3f s\n' "$dd"
printf 'dd conv=ascii cbs=100    %6.3f s\n' "$ddLines"
printf 'start-up alone           %6.3f s\n' "$start"
printf 'conversion               %6.3f s   (%.2f x cat, %.2f x dd conv=ascii, %.2f x cbs=100)\n' \
  "$convert" "$(ratio "$convert" "$cat")" "$(ratio "$convert" "$dd")" \
  "$(ratio "$convert" "$ddLines")"
printf 'conversion peak memory   %6d KB\n' "$memory"
