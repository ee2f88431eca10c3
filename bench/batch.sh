#!/bin/sh
# A batch: one recorded road (EBCDIC to ASCII with running numbers) over 64 files of 5 MB
# (unless other figures are given), once with --jobs 1 and once with --jobs of the core
# count; reports the speed-up. Each is timed five times, the best counts.
#
#   bench/batch.sh [megabytes in all] [path/to/tessaro-replay] [files]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/timing.sh"
files=${3:-64}
megabytes=$(((${1:-320} + files - 1) / files))
replay=$(replay_binary "${2:-}")
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/data/*.con "$work"
cd "$work"

# 1000 different 100-byte records, repeated: EBCDIC letters, digits and blanks, no LF.
awk 'BEGIN { for (i = 0; i < 1000; i++) printf "CUSTOMER %06d %-40s %-30s%013d", i,
  "NAME OF CUSTOMER " i, "STREET " i * 7, i * 12345 }' | iconv -f ASCII -t IBM037 > block.ebc
blocks=$((megabytes * 10))
i=0
while [ "$i" -lt "$blocks" ]; do cat block.ebc; i=$((i + 1)); done > one.ebc
i=1
while [ "$i" -le "$files" ]; do cp one.ebc "in$i.ebc"; i=$((i + 1)); done

printf '%s\n' 'menu File/Filetyp/EBCDIC' 'menu File/Open/DAT_FILE *.*' input 'line 100' \
  'menu Option/Translate/EBCTOASC' 'menu Option/Append_RuNo' yes yes 'menu File/Convert/datfile' \
  yes 'menu File/Exit' > road.tss

batch() {
  rm -f in*c.dat in*.transcript
  "$replay" --jobs "$1" road.tss in*.ebc
}

one=$(best_seconds batch 1)
all=$(best_seconds batch "$cores")
batch "$cores" > summary.txt
grep -qx "$files passed, 0 failed" summary.txt

printf '%s files of %s MB, EBCTOASC with running numbers\n' "$files" "$megabytes"
printf -- '--jobs 1        %7.3f s\n' "$one"
printf -- '--jobs %-3s      %7.3f s   (speed-up %.2f on %s cores)\n' "$cores" "$all" \
  "$(echo "$one / $all" | bc -l)" "$cores"
