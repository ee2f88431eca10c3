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
