#!/bin/sh
# Start-up and end of the program: tessaro-replay running the one-line script `menu File/Exit`
# (the same program and libraries as the terminal one), beside /bin/true. The mean of
# 200 runs. Target: at most 3 ms.
#
#   bench/startup.sh [ignored] [path/to/tessaro-replay]
set -eu

. "$(dirname "$0")/timing.sh"
bench_start "$@"
: > customer.con
printf 'menu File/Exit\n' > exit.script

# The mean of 200 runs in milliseconds.
mean_ms() {
  start=$(date +%s%N)
  i=0
  while [ "$i" -lt 200 ]; do
    "$@" > /dev/null 2>&1
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo "($end - $start) / 200000000" | bc -l
}
true_ms=$(mean_ms /bin/true)
replay_ms=$(mean_ms "$replay" exit.script)

printf 'start-up (menu File/Exit)\n'
printf '/bin/true          %7.2f ms\n' "$true_ms"
printf 'tessaro-replay     %7.2f ms (target 3)\n' "$replay_ms"
printf 'libraries loaded   %7d\n' "$(ldd "$replay" | wc -l)"
