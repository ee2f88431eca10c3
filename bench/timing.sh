# Sourced by the benchmarks: their start, their timing and their shared data.
#
# The best wall-clock time, in seconds, of five runs of a command
# with its output thrown away; the best run is the one least disturbed by the rest of the
# machine. A command that must start from a clean folder is a function that cleans first.
best_seconds() {
  best=
  for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
  done
  echo "$best"
}

# The peak resident size of one run, in KB.
peak_kb() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

ratio() { echo "($1) / ($2)" | bc -l; }

# The tessaro-replay to measure: the first argument, else a release build made on demand.
replay_binary() {
  if [ -n "${1:-}" ]; then
    realpath "$1"
    return
  fi
  root=$(cd "$(dirname "$0")/.." && pwd)
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" -j "$(nproc)" --target tessaro-replay tessaro-tables >/dev/null
  echo "$root/build/release/tessaro-replay"
}

# Takes the size in MB (default 200) and the tessaro-replay from the arguments, and enters a
# fresh work folder, removed at the end; `data` is the folder of the shipped tables.
bench_start() {
  megabytes=${1:-200}
  replay=$(replay_binary "${2:-}")
  data=$(cd "$(dirname "$0")/../data" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
}

# About BYTES of semicolon records with CR LF, six fields of varying length; SEED varies them.
semicolon_records() {
  mawk -v bytes="$1" -v seed="$2" -v extra="${3:-0}" 'BEGIN {
    srand(seed)
    while (written < bytes) {
      line = sprintf("%07d;%s;%s;%d;%.2f;%s", n++, substr("SmithMillerBakerFischerYoung", 1 + int(rand() * 20), 1 + int(rand() * 8)),
                     substr("JohnAnneTomMariaPaulLinda", 1 + int(rand() * 18), 1 + int(rand() * 6)),
                     int(rand() * 100000), rand() * 1000, substr("Oak Street 12 Main Road 7 Hill Lane", 1 + int(rand() * 20), 1 + int(rand() * 15)))
      if (extra && n % 1000 == 0) line = line ";extra"
      printf "%s\r\n", line
      written += length(line) + 2
    }
  }'
}
