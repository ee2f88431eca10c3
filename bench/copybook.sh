#!/bin/sh
# Mainframe records by their copybook: 100-byte EBCDIC records with six packed and two binary
# numbers (1000 MB unless a size in MB is given) converted to fixed text and to CSV, against
# `dd conv=ascii` on the same file, which sends every byte through its table and decodes no
# number, and against a mawk script that unpacks them from `od`'s byte values (mawk cannot
# read binary records itself) into the same fixed text or CSV. The records are made by the
# program from delimited text, as the way back runs. Each is timed five times, the best
# counts; the conversions' peak memory is shown as well: it must not grow with the file.
#
#   bench/copybook.sh [megabytes] [path/to/tessaro-replay]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/timing.sh"
megabytes=${1:-1000}
replay=$(replay_binary "${2:-}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/data/*.con "$work"
cd "$work"

cat > orders.cpy <<'EOF'
       01  ORDER-REC.
           05  ORDER-ID        PIC X(10).
           05  AMOUNTS OCCURS 6 TIMES PIC S9(11)V99 COMP-3.
           05  QUANTITY        PIC S9(9) COMP.
           05  TOTAL-UNITS     PIC S9(18) COMP.
           05  CUSTOMER-NAME   PIC X(36).
EOF

# 1000 different records as delimited text, made EBCDIC by the program, then repeated.
awk 'BEGIN { for (i = 0; i < 1000; i++) {
  printf "ORD%07d", i
  for (k = 1; k <= 6; k++) printf ";%s%d.%02d", (i + k) % 3 ? "" : "-", i * 1234 + k, (i * k) % 100
  printf ";%d;%d;CUSTOMER NUMBER %d\r\n", i - 500, i * 1000003, i } }' > block.txt
printf '%s\n' 'menu File/Open/COPYBOOK *.cpy' 'file orders.cpy' 'menu File/Filetyp/Variable_RecLength' 'yes' 'menu File/Open/DAT_FILE *.*' 'file block.txt' 'yes' \
  'menu Option/Make_Fix' 'yes' 'yes' 'line ;' 'no' 'menu Option/Translate/ASCTOEBC' 'menu File/Convert/datfile' 'yes' 'menu File/Exit' > make.script
"$replay" make.script > /dev/null
test "$(wc -c < blockc.dat)" -eq 100000
blocks=$((megabytes * 10))
i=0
while [ "$i" -lt "$blocks" ]; do cat blockc.dat; i=$((i + 1)); done > orders.ebc

printf '%s\n' 'menu File/Open/COPYBOOK *.cpy' 'file orders.cpy' 'menu File/Open/DAT_FILE *.*' 'file orders.ebc' 'yes' 'menu Option/Translate/EBCTOASC' \
  'menu File/Convert/datfile' 'yes' 'menu File/Exit' > convert.script
printf '%s\n' 'menu File/Open/COPYBOOK *.cpy' 'file orders.cpy' 'menu File/Open/DAT_FILE *.*' 'file orders.ebc' 'yes' 'menu File/Convert/csv (UTF-8)' \
  'yes' 'menu File/Exit' > csv.script

# The same display form as the conversion, or with -v csv=1 the same CSV: text through a table
# of the letters, digits and blank that the records hold, packed and binary numbers unpacked.
cat > unpack.awk <<'EOF'
BEGIN {
  split("A B C D E F G H I", a, " "); for (k = 1; k <= 9; k++) e[192 + k] = a[k]
  split("J K L M N O P Q R", a, " "); for (k = 1; k <= 9; k++) e[208 + k] = a[k]
  split("S T U V W X Y Z", a, " "); for (k = 1; k <= 8; k++) e[225 + k] = a[k]
  for (k = 0; k <= 9; k++) e[240 + k] = k
  e[64] = " "
}
function text(from, n,   s, k) { s = ""; for (k = from; k < from + n; k++) s = s e[$k]; return s }
function packed(from,   s, k, sign) {
  s = ""
  for (k = from; k < from + 6; k++) s = s int($k / 16) ($k % 16)
  s = s int($(from + 6) / 16); sign = $(from + 6) % 16 == 13 ? "-" : "+"
  return sign substr(s, 1, 11) "." substr(s, 12, 2)
}
function binary(from, n,   v, k) {
  v = 0; for (k = from; k < from + n; k++) v = v * 256 + $k
  if ($from >= 128) v -= 256 ^ n
  return v
}
function value(from,   s, whole, fraction) {
  s = packed(from); whole = substr(s, 2, 11) + 0; fraction = substr(s, 14, 2)
  return (substr(s, 1, 1) == "-" && (whole || fraction + 0) ? "-" : "") whole "." fraction
}
function trimmed(s) { sub(/ +$/, "", s); return s }
NR == 1 && csv { print "ORDER-ID,AMOUNTS_1,AMOUNTS_2,AMOUNTS_3,AMOUNTS_4,AMOUNTS_5,AMOUNTS_6,QUANTITY,TOTAL-UNITS,CUSTOMER-NAME\r" }
csv {
  line = trimmed(text(1, 10))
  for (p = 0; p < 6; p++) line = line "," value(11 + 7 * p)
  printf "%s,%d,%.0f,%s\r\n", line, binary(53, 4), binary(57, 8), trimmed(text(65, 36))
  next
}
{
  line = text(1, 10)
  for (p = 0; p < 6; p++) line = line packed(11 + 7 * p)
  printf "%s%+010d%+019.0f%s\r\n", line, binary(53, 4), binary(57, 8), text(65, 36)
}
EOF

fresh_convert() {
  rm -f ordersc.dat
  "$replay" convert.script
}
fresh_csv() {
  rm -f ordersc.csv
  "$replay" csv.script
}
unpack() { od -An -v -tu1 -w100 orders.ebc | mawk -f unpack.awk > out.dat; }
unpack_csv() { od -An -v -tu1 -w100 orders.ebc | mawk -v csv=1 -f unpack.awk > out.csv; }

dd=$(best_seconds dd if=orders.ebc of=out.dat conv=ascii)
convert=$(best_seconds fresh_convert)
rm -f ordersc.dat
memory=$(/usr/bin/time -f %M "$replay" convert.script 2>&1 >/dev/null | tail -n 1)
test "$(wc -c < ordersc.dat)" -eq $((megabytes * 10000 * 167))
mawk=$(best_seconds unpack)
rm -f ordersc.dat
csv=$(best_seconds fresh_csv)
rm -f ordersc.csv
csv_memory=$(peak_kb "$replay" csv.script)
unpack_csv
cmp -s ordersc.csv out.csv || { echo "the CSV differs from the mawk script's" >&2; exit 1; }
mawk_csv=$(best_seconds unpack_csv)

printf '%s MB of 100-byte EBCDIC records, 6 packed and 2 binary numbers, to fixed text\n' \
  "$megabytes"
printf 'dd conv=ascii            %7.3f s   (numbers not decoded)\n' "$dd"
printf 'od | mawk unpacking      %7.3f s\n' "$mawk"
printf 'conversion               %7.3f s   (%.2f x dd conv=ascii, %.3f x od | mawk)\n' \
  "$convert" "$(ratio "$convert" "$dd")" "$(ratio "$convert" "$mawk")"
printf 'conversion peak memory   %7d KB\n' "$memory"
printf 'od | mawk to CSV         %7.3f s\n' "$mawk_csv"
printf 'CSV export               %7.3f s   (%.2f x dd conv=ascii, %.3f x od | mawk to CSV)\n' \
  "$csv" "$(ratio "$csv" "$dd")" "$(ratio "$csv" "$mawk_csv")"
printf 'CSV export peak memory   %7d KB\n' "$csv_memory"
