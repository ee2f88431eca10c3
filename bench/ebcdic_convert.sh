#!/bin/sh
# EBCDIC to ASCII with running numbers over fixed 100-byte records without line ends, the
# typical road, beside a plain copy (`dd bs=64k`) and `dd conv=ascii` of the same file.
# Targets: at most 1.4 x the copy and 0.6 x dd conv=ascii; memory flat.
#
#   bench/ebcdic_convert.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"
cp "$data"/*.con .

# 1000 different records, repeated: every byte an EBCDIC letter, digit or blank.
mawk 'BEGIN { for (i = 0; i < 1000; i++) printf "CUSTOMER %06d %-40s %-30s%013d", i,
  "NAME OF CUSTOMER " i, "STREET " i * 7, i * 12345 }' | iconv -f ASCII -t IBM037 > block.ebc
i=0
while [ "$i" -lt $((megabytes * 10)) ]; do cat block.ebc; i=$((i + 1)); done > orders.ebc

printf 'menu File/Filetyp/EBCDIC\nmenu File/Open/DAT_FILE *.*\nfile orders.ebc\nline 100\nmenu Option/Translate/EBCTOASC\nmenu Option/Append_RuNo\nyes\nyes\nmenu File/Convert/datfile\nyes\nmenu File/Exit\n' \
  > convert.script
fresh_convert() {
  rm -f ordersc.dat
  "$replay" convert.script
}

copy=$(best_seconds dd if=orders.ebc of=out.dat bs=64k)
dd=$(best_seconds dd if=orders.ebc of=out.dat conv=ascii)
convert=$(best_seconds fresh_convert)
rm -f ordersc.dat
memory=$(peak_kb "$replay" convert.script)
test "$(wc -c < ordersc.dat)" -eq $((megabytes * 10000 * 109))

printf '%s MB of 100-byte EBCDIC records, EBCTOASC with running numbers\n' "$megabytes"
printf 'dd bs=64k copy     %7.3f s\n' "$copy"
printf 'dd conv=ascii      %7.3f s\n' "$dd"
printf 'conversion         %7.3f s   %.2f x copy (target 1.4), %.2f x dd conv=ascii (target 0.6)\n' \
  "$convert" "$(ratio "$convert" "$copy")" "$(ratio "$convert" "$dd")"
printf 'peak memory        %7d KB\n' "$memory"
