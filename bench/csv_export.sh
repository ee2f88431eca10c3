#!/bin/sh
# The CSV export of a dBASE table and of an EBCDIC fixed file (100-byte records, four fields
# from a structure file) against a mawk script that does the same, and against in2csv of
# csvkit for the table where it is installed (at 50 MB: it is slow). Prints the peak memory of
# each export, which must not grow with the file.
#
#   bench/csv_export.sh [megabytes] [path/to/tessaro-replay]   (default 1024 MB)
set -eu

. "$(dirname "$0")/timing.sh"
megabytes=${1:-1024}
replay=$(replay_binary "${2:-}")
tables=$(realpath "$(dirname "$replay")/tools/tessaro-tables")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$tables" IBM037 .

records=$((megabytes * 10000))
byte() { printf "\\$(printf '%03o' "$1")"; }
le32() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); byte $(($1 >> 16 & 255)); byte $(($1 >> 24 & 255)); }
# A dBASE III table of `records` records of 100 bytes: NAME C 30, CITY C 20, QTY N 8, NOTE C 41.
dbase_table() {
  count=$1
  {
    printf '\003\136\001\001'
    le32 "$count"
    printf '\241\000\144\000'
    head -c 20 /dev/zero
    for field in 'NAME C 30' 'CITY C 20' 'QTY N 8' 'NOTE C 41'; do
      set -- $field
      printf '%s' "$1"; head -c $((11 - ${#1})) /dev/zero
      printf '%s\000\000\000\000' "$2"; byte "$3"; head -c 15 /dev/zero
    done
    printf '\015'
    mawk -v n="$count" 'BEGIN { for (i = 0; i < n; i++)
      printf " %-30s%-20s%8d%-41s", "Name, number " i % 1000, "City \"" i % 97 "\"", i, "note" }'
  } > "$2"
}
dbase_table "$records" table.dbf
mawk -v n="$records" 'BEGIN { for (i = 0; i < n; i++)
  printf "%-30s%-20s%8d%-42s", "Name, number " i % 1000, "City " i % 97, i, "note" }' |
  iconv -f UTF-8 -t IBM037 > fixed.ebc
printf 'File Name        :  fixed.ebc\r\nNumber of Records:  %d\r\nSize of File     :  %d\r\nLength Record    :  100\r\nField #  1:    30\r\nField #  2:    20\r\nField #  3:    8\r\nField #  4:    42\r\n' \
  "$records" "$((records * 100))" > fixed.str

printf 'menu File/Open/DBASE2_3_3+ *.dbf\nfile table.dbf\nmenu File/Convert/csv (UTF-8)\nyes\n' > table.script
printf 'menu File/Open/FILE_STRUC *.str\nfile fixed.str\nmenu File/Filetyp/EBCDIC\nmenu File/Open/DAT_FILE *.*\nfile fixed.ebc\nline 100\nmenu File/Convert/csv (UTF-8)\nyes\n' > fixed.script

fresh() {
  rm -f table.csv fixedc.csv small.csv
  "$replay" "$1"
}

# The same rows by mawk: fixed-width fields cut, blanks trimmed, quotes doubled, quoted.
csv_awk='function v(s) { gsub(/^ +| +$/, "", s); if (s ~ /[",]/) { gsub(/"/, "\"\"", s); s = "\"" s "\"" } return s }
  { print v(substr($0, 1, 30)) "," v(substr($0, 31, 20)) "," v(substr($0, 51, 8)) "," v(substr($0, 59)) }'
awk_table() { tail -c +162 table.dbf | fold -b -w 100 | cut -c 2- | mawk "$csv_awk" > awk.csv; }
awk_fixed() { iconv -f IBM037 -t UTF-8 fixed.ebc | fold -b -w 100 | mawk "$csv_awk" > awk.csv; }

peak_kb() { /usr/bin/time -f %M "$replay" "$1" 2>&1 >/dev/null | tail -1; }

printf 'records of 100 bytes: %d (%d MB)\n' "$records" "$megabytes"
printf 'table  tessaro %7.3f s  mawk %7.3f s  peak %s KB\n' \
  "$(best_seconds fresh table.script)" "$(best_seconds awk_table)" "$(rm -f table.csv; peak_kb table.script)"
printf 'EBCDIC tessaro %7.3f s  mawk %7.3f s  peak %s KB\n' \
  "$(best_seconds fresh fixed.script)" "$(best_seconds awk_fixed)" "$(rm -f fixedc.csv; peak_kb fixed.script)"
if command -v in2csv > /dev/null; then
  dbase_table 500000 small.dbf
  printf 'menu File/Open/DBASE2_3_3+ *.dbf\nfile small.dbf\nmenu File/Convert/csv (UTF-8)\nyes\n' > small.script
  printf 'table of 50 MB: tessaro %7.3f s  in2csv %7.3f s\n' \
    "$(best_seconds fresh small.script)" "$(best_seconds sh -c 'rm -f small.csv; in2csv -f dbf small.dbf > in2csv.csv')"
fi
