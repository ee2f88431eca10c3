#!/bin/sh
# The dBASE conversion of a table of a million 100-byte records (100 MB) against `cat` of the
# same file into a new one; the conversion should take about as long as the copy. Also times
# the run with running numbers.
#
#   bench/dbase_convert.sh [path/to/tessaro-replay]
set -eu

replay=$(realpath "${1:-build/release/tessaro-replay}")
. "$(dirname "$0")/timing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# dBASE III header: 1,000,000 records (0x000F4240), header length 65, record length 100,
# one character field DATA of 99 bytes, the terminator; then the records.
{
  printf '\003\136\001\001\100\102\017\000\101\000\144\000'
  head -c 20 /dev/zero
  printf 'DATA\000\000\000\000\000\000\000C\000\000\000\000\143\000'
  head -c 14 /dev/zero
  printf '\015'
  awk 'BEGIN { record = sprintf(" %099d", 0); for (i = 0; i < 1000000; i++) printf "%s", record }'
} > table.dbf
: > customer.con

printf 'menu 101\nfile table.dbf\nmenu 109\nyes\n' > convert.script
printf 'menu 101\nfile table.dbf\nmenu 302\nyes\nyes\nmenu 109\nyes\n' > runno.script
printf '' > start.script

fresh_convert() {
  rm -f table.dat
  "$replay" "$1"
}

cat=$(best_seconds sh -c 'cat table.dbf > copy.dat')
start=$(best_seconds "$replay" start.script)
plain=$(best_seconds fresh_convert convert.script)
runno=$(best_seconds fresh_convert runno.script)

printf 'cat                    %6.3f s\n' "$cat"
printf 'start-up alone         %6.3f s\n' "$start"
printf 'conversion             %6.3f s   (%.2f x cat)\n' "$plain" "$(echo "($plain - $start) / $cat" | bc -l)"
printf 'with running numbers   %6.3f s\n' "$runno"
