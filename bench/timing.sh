# Sourced by the benchmarks. The best wall-clock time, in seconds, of three runs of a command
# with its output thrown away; the best run is the one least disturbed by the rest of the
# machine. A command that must start from a clean folder is a function that cleans first.
best_seconds() {
  best=
  for run in 1 2 3; do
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
