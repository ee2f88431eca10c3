#!/bin/sh
# Fixed records full of NUL bytes converted with CR LF kept, beside the same conversion of
# text records of the same size. Target: as fast as text (a ratio of about 1).
#
#   bench/nul_records.sh [megabytes] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"

lines=$((megabytes * 10000))
mawk -v n="$lines" 'BEGIN { line = sprintf("%098d", 7); for (i = 0; i < n; i++) printf "%s\r\n", line }' \
  > text.dat
mawk -v n="$lines" 'BEGIN { line = sprintf("%98s", ""); for (i = 0; i < n; i++) printf "%s\r\n", line }' |
  tr ' ' '\000' > nul.dat
test "$(wc -c < nul.dat)" -eq $((lines * 100))
cp "$data/customer.con" .
# Through the identity table of the user, so that every byte is read, blanked and written.
for name in text nul; do
  printf 'menu File/Open/DAT_FILE *.*\nfile %s.dat\nmenu Option/Translate/CUSTOMER\nmenu File/Convert/datfile\nyes\nmenu File/Exit\n' "$name" > "$name.script"
done

fresh_convert() {
  rm -f "$1c.dat"
  "$replay" "$1.script"
}
text=$(best_seconds fresh_convert text)
nul=$(best_seconds fresh_convert nul)
memory=$(peak_kb "$replay" nul.script)
test "$(wc -c < nulc.dat)" -eq $((lines * 100))

printf '%s MB of 100-byte records with CR LF\n' "$megabytes"
printf 'text records       %7.3f s\n' "$text"
printf 'NUL records        %7.3f s   %.2f x text (target 1)\n' "$nul" "$(ratio "$nul" "$text")"
printf 'peak memory        %7d KB\n' "$memory"
