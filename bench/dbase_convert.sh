#!/bin/sh
# A dBASE III table of 100-byte records converted to a flat file, beside `cat` of the same
# file into a new one. Target: at most 1.5 x cat; memory flat.
#
#   bench/dbase_convert.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"

records=$((megabytes * 10000))
# dBASE III header: the record count, header length 65, record length 100, one character
# field DATA of 99 bytes, the terminator; then the records.
{
  printf '\003\136\001\001'
  mawk -v n="$records" 'BEGIN { printf "%c%c%c%c", n % 256, int(n / 256) % 256,
    int(n / 65536) % 256, int(n / 16777216) }'
  printf '\101\000\144\000'
  head -c 20 /dev/zero
  printf 'DATA\000\000\000\000\000\000\000C\000\000\000\000\143\000'
  head -c 14 /dev/zero
  printf '\015'
  mawk -v n="$records" 'BEGIN { for (i = 0; i < n; i++) printf " %-40s%-40s%019d",
    "CUSTOMER " i % 1000, "STREET " i % 777, i }'
} > table.dbf
: > customer.con
printf 'menu File/Open/DBASE2_3_3+ *.dbf\nfile table.dbf\nmenu File/Convert/dbase\nyes\nmenu File/Exit\n' > convert.script

fresh_convert() {
  rm -f table.dat
  "$replay" convert.script
}
cat=$(best_seconds sh -c 'cat table.dbf > copy.dat')
convert=$(best_seconds fresh_convert)
rm -f table.dat
memory=$(peak_kb "$replay" convert.script)
test "$(wc -c < table.dat)" -eq $((records * 101))

printf '%s MB dBASE table of 100-byte records\n' "$megabytes"
printf 'cat                %7.3f s\n' "$cat"
printf 'conversion         %7.3f s   %.2f x cat (target 1.5)\n' "$convert" "$(ratio "$convert" "$cat")"
printf 'peak memory        %7d KB\n' "$memory"
