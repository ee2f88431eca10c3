#!/bin/sh
# Variable to fixed records with every field padded to its length from a structure file,
# beside mawk doing the same padding and `cat` copying the file. Targets: at most 0.12 x mawk
# and 4 x cat; memory flat.
#
#   bench/make_fix.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"

semicolon_records $((megabytes * 1000000)) 11 > data.txt
: > customer.con
# The structure file comes from the structure search itself.
printf 'menu File/Filetyp/Variable_RecLength\nyes\nmenu File/Open/DAT_FILE *.*\nfile data.txt\nmenu Option/Make_Fix\nyes\nyes\nline ;\nno\nyes\nmenu File/Exit\n' \
  > search.script
"$replay" search.script > /dev/null
printf 'menu File/Open/FILE_STRUC *.str\nfile data.str\nmenu File/Filetyp/Variable_RecLength\nyes\nmenu File/Open/DAT_FILE *.*\nfile data.txt\nyes\nmenu Option/Make_Fix\nyes\nyes\nline ;\nno\nmenu File/Convert/datfile\nyes\nmenu File/Exit\n' \
  > convert.script
widths=$(mawk -F':' 'NR > 4 { printf "%s%d", sep, $2; sep = "," }' data.str)
pad='BEGIN { n = split(widths, w, ",") }
  { sub(/\r$/, ""); out = ""; for (i = 1; i <= n; i++) out = out sprintf("%-" w[i] "s", $i)
    printf "%s\r\n", out }'

fresh_convert() {
  rm -f datac.dat
  "$replay" convert.script
}
cat=$(best_seconds sh -c 'cat data.txt > copy.dat')
mawk=$(best_seconds sh -c "mawk -F';' -v widths=$widths '$pad' data.txt > padded.dat")
convert=$(best_seconds fresh_convert)
rm -f datac.dat
memory=$(peak_kb "$replay" convert.script)
cmp -s datac.dat padded.dat || { echo 'the conversion and mawk disagree' >&2; exit 1; }

printf '%s MB of semicolon records made fixed\n' "$megabytes"
printf 'cat                %7.3f s\n' "$cat"
printf 'mawk padding       %7.3f s\n' "$mawk"
printf 'conversion         %7.3f s   %.3f x mawk (target 0.12), %.2f x cat (target 4)\n' \
  "$convert" "$(ratio "$convert" "$mawk")" "$(ratio "$convert" "$cat")"
printf 'peak memory        %7d KB\n' "$memory"
