#!/usr/bin/env bash
# Records a road in the terminal program (driven in tmux), then replays the recorded script
# in a fresh copy of the folder: the output must be the same bytes.
# Usage: record_test.sh TESSARO TESSARO_REPLAY DATA_DIR DEMO_DIR
set -euo pipefail
export LC_ALL=C.UTF-8

tessaro=$(realpath "$1")
replay=$(realpath "$2")
data=$(realpath "$3")
demo=$(realpath "$4")
socket="tessaro-record-test-$$"
. "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen || true
  echo "--- script:"
  cat "$work/road.tss" 2>/dev/null || true
  exit 1
}

fresh_folder() {
  mkdir -p "$1"
  cp "$data"/*.con "$1/"
  cp "$demo/orders.ebc" "$1/"
}

# Starts tessaro with ARGUMENTS in FOLDER; its pid lands in $work/pid, its status in
# $work/status once it ends.
start() {
  local folder=$1
  shift
  rm -f "$work/status" "$work/pid"
  {
    printf '#!/bin/sh\nsh -c '"'"'echo $$ >"%s/pid"; exec "$0" "$@"'"'"' "%s"' "$work" "$tessaro"
    printf ' "%s"' "$@"
    printf '\necho $? >"%s/status"\n' "$work"
  } >"$work/launch"
  chmod +x "$work/launch"
  run_tmux kill-server 2>/dev/null || true
  run_tmux new-session -d -s tessaro -x 100 -y 34 -c "$folder" -e LANG=C.UTF-8 "$work/launch"
  wait_for "Tessaron v1.2e - TextMode"
}

# The demo EBCDIC file, translated to ASCII with running numbers; then the window is closed.
fresh_folder "$work/recorded"
start "$work/recorded" --record "$work/road.tss"
keys M-f f c
keys M-f o Down Enter
wait_for "File Name:"
keys -l orders.ebc
keys Enter
wait_for "No CR/LF"
keys Enter
wait_for "Record-Length:"
keys -l 80
keys Enter
wait_gone "Record-Length:"
keys M-o t e
keys M-o p
wait_for "Append Running Number"
keys y
wait_for "Start Running Number by No.1"
keys y
wait_gone "Start Running Number"
keys M-f v Down Enter
wait_for "You want convert a Dat-File"
keys y
wait_for "DATFILE READY!"
keys Enter
wait_gone "DATFILE READY!"
keys M-F4
wait_until "the program did not end" ended
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"

head -n1 "$work/road.tss" | grep -q "^# recorded by tessaro on .* in $work/recorded\$" ||
  fail "no header line"
expected='# 403
menu File/Filetyp/EBCDIC
# 105
menu File/Open/DAT_FILE *.*
file orders.ebc
line 80
# 202
menu Option/Translate/EBCTOASC
# 302
menu Option/Append_RuNo
yes
yes
# 111
menu File/Convert/datfile
yes
close'
[ "$(tail -n +2 "$work/road.tss")" = "$expected" ] || fail "the script differs"

fresh_folder "$work/replayed"
(cd "$work/replayed" && "$replay" "$work/road.tss" >"$work/transcript") ||
  fail "the replay failed: $(cat "$work/transcript")"
cmp "$work/recorded/ordersc.dat" "$work/replayed/ordersc.dat" || fail "the outputs differ"

# With --input the first file chosen is the command line's. A closing signal while a box
# waits is recorded as `close`.
fresh_folder "$work/input"
start "$work/input" --record "$work/input.tss" --input
keys M-f o Down Enter
wait_for "File Name:"
keys -l orders.ebc
keys Enter
wait_for "No CR/LF"
kill -TERM "$(cat "$work/pid")"
wait_until "the program did not end" ended
[ "$(grep -v '^#' "$work/input.tss")" = "$(printf 'menu File/Open/DAT_FILE *.*\ninput\nclose')" ] ||
  fail "input: $(cat "$work/input.tss")"
(cd "$work" && "$replay" input.tss input/orders.ebc >"$work/transcript") ||
  fail "the replay of input.tss failed"
grep -qxF "choose -> $work/input/orders.ebc" "$work/transcript" || fail "input was not chosen"
echo "record test passed"
