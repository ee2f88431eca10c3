#!/usr/bin/env bash
# Drives the terminal program in a detached tmux session of a fixed size and reads its screen.
# Usage: terminal_test.sh TESSARO DATA_DIR
set -euo pipefail
export LC_ALL=C.UTF-8  # so that the screen's lines are measured in characters

tessaro=$(realpath "$1")
data=$(realpath "$2")
socket="tessaro-terminal-test-$$"
. "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"

pane() { run_tmux display-message -p -t tessaro "$1"; }

# A press and release of the left button on the first character of TEXT, in the terminal's
# own mouse report (ESC [ M, then button, column and row, each plus 32, from 1).
click_on() {
  local text=$1 row=0 line
  while IFS= read -r line; do
    if [[ "$line" == *"$text"* ]]; then
      local before=${line%%"$text"*}
      local x=$((${#before} + 33)) y=$((row + 33))
      keys -l "$(printf "\\e[M %b%b" "\\x$(printf %x $x)" "\\x$(printf %x $y)")"
      keys -l "$(printf "\\e[M#%b%b" "\\x$(printf %x $x)" "\\x$(printf %x $y)")"
      return
    fi
    row=$((row + 1))
  done < <(screen)
  fail "nothing to click: \"$text\""
}

# Ends the case that fails, with the screen it left.
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen || true
  exit 1
}

shows_line() { screen | grep -qE -- "$1"; }
expect() { shows "$1" || fail "\"$1\" is not on the screen"; }
expect_line() { shows_line "$1" || fail "no line matches /$1/"; }

# The program runs under a small launcher that notes its pid and, once it ends, its status;
# the pane stays after the end, so that the screen can still be read. A second argument to
# start is the terminal type the program is given.
cat >"$work/launch" <<EOF
#!/bin/sh
sh -c 'echo \$\$ >"$work/pid"; TERM=\${TERM_AS:-\$TERM} exec "$tessaro"'
echo \$? >"$work/status"
EOF
chmod +x "$work/launch"

start() {
  run_tmux kill-server 2>/dev/null || true
  rm -f "$work/pid" "$work/status"
  run_tmux new-session -d -s tessaro -x 80 -y 34 -c "$1" -e LANG=C.UTF-8 -e "TERM_AS=${2:-}" \
    -e "XDG_CONFIG_HOME=$work/config" \
    "$work/launch"
}

expect_exit() {
  wait_until "the program did not end" ended
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), not $1"
  hides "Tessaron v1.2e - TextMode" || fail "the terminal was not restored"
}

folder="$work/demo"
mkdir -p "$folder/sub"
touch "$folder/customer.con"
printf 'REC001\r\nREC002\r\n' >"$folder/orders.dat"
touch "$folder/日本.dat" "$folder/sub/inner.str"
cp "$data/tessar.hlp" "$data/ebctoans.con" "$folder/"
cp "$data/../demo/clients.dbf" "$folder/"
# 40 fixed records of 20 bytes with CR LF; a file long enough for a run to show its progress;
# a name without extension beside the same name with the default one.
for i in $(seq 1 40); do printf 'FIXED RECORD NO. %03d\r\n' "$i"; done >"$folder/fixed.dat"
awk 'BEGIN { for (i = 0; i < 300000; i++) printf "BIG RECORD OF TWENTY\r\n" }' >"$folder/big.dat"
printf 'README LINE\r\n' >"$folder/README"
printf 'UNIX RECORD NO. 1\nUNIX RECORD NO. 2\n' >"$folder/unix.dat"
printf 'not a table\r\n' >"$folder/README.dbf"

status_reads() { screen | tail -n1 | grep -qF -- "$1"; }
wait_status() { wait_until "the status line never read \"$1\"" status_reads "$1"; }
open_data_file() {
  keys M-f o Down Enter
  wait_for "File Name:"
  keys -l "$1"
  keys Enter
}

# Each case a function, run on its own in a subshell: a failing one is reported and the
# others still run, in the order they stand. The cases of the demo folder start the program
# afresh.
start_demo() {
  start "$folder"
  wait_for "Tessaron v1.2e - TextMode"
}

# The title line, the window title and the menu bar; the status line says where to begin.
case_title_and_menu_bar() {
  start_demo
  wait_status "F10 or Alt+F: File > Open    Alt+H, X: Help"
  [ "$(pane '#{pane_title}')" = "Tessaron v1.2e - TextMode" ] || fail "window title $(pane '#{pane_title}')"
  expect_line '^  File  Option  Sample  Forward  Backward  Position  Goto  Help *$'
}

# Alt+F opens File; Enter opens its first submenu with the start-up marks.
case_file_menu_marks() {
  start_demo
  keys M-f
  wait_for "Filetyp"
  for item in Open Convert PrintStruc InfoStruc Close Exit; do expect "│   $item"; done
  keys Enter
  wait_for "√ Original"
  expect "│   ASCII"
  expect "│   EBCDIC"
  expect "│ √ Fix_        RecLength"
  expect "│   Variable_RecLength"
  keys Escape Escape Escape
  wait_gone "Filetyp"
}

# F10 lights the bar; the arrows walk it to Option, which marks Del_Record?.
case_bar_by_f10() {
  start_demo
  keys F10 Right Enter
  wait_for "│ √ Del_Record?"
  expect "│   Translate"
  keys Escape Escape
  wait_gone "Del_Record?"
}

# A Yes/No box answered with N takes the mark away.
case_yes_no_box() {
  start_demo
  keys M-o d
  wait_for "Include Deleted Records?"
  expect "[ Yes ]"
  keys n
  wait_gone "Include Deleted Records?"
  keys M-o
  wait_for "│   Del_Record?"
  keys Escape Escape
}

# The About box; Enter closes it.
case_about_box() {
  start_demo
  keys M-h a
  wait_for "Tessaron v1.2e - record file viewer and converter"
  expect "About"
  keys Enter
  wait_gone "record file viewer"
}

# The same with the mouse: the bar, the item, the button. A press past the close box, beyond
# the screen's last column, closes nothing.
case_mouse() {
  start_demo
  keys -l $'\e[M q!\e[M#q!'
  click_on "Help"
  wait_for "│   About"
  click_on "About"
  wait_for "record file viewer"
  click_on "[ OK ]"
  wait_gone "record file viewer"
}

# A typed line reaches the program; a menu choice while it waits is refused.
case_typed_line() {
  start_demo
  keys M-f f v
  wait_for "Record-Delimiter CR/LF"
  keys n
  wait_for "Rec_Delimiter (Char/Dec):"
  # A key sequence unknown to the terminal description types nothing, nor do bytes that are
  # not UTF-8; the keys after them still count.
  keys -l $'\e[99~'
  keys -H 9f c3
  keys M-h a 5 9
  wait_for "Rec_Delimiter (Char/Dec): 59"
  hides "record file viewer" || fail "About ran inside a waiting command"
  keys Enter
  wait_for "Rec_Delimiter"
  expect_line '│ +! +; +│'
  keys Enter
  keys M-f f
  wait_for "√ Variable_RecLength"
  keys Escape Escape Escape
}

# Help opens tessar.hlp at its index.
case_help() {
  start_demo
  keys M-h x
  wait_for "Help - tessar.hlp"
  # Its first line says where the tables are, and where the missing ones were looked for.
  expect "Tables: $folder. Missing ebctoasc.con"
  expect "Index"
  expect "File > Filetyp > Original"
  keys Escape
  wait_gone "Help - tessar.hlp"
}

# The file dialog lists the folder; Esc cancels it.
case_file_dialog() {
  start_demo
  keys M-f o Down Enter
  wait_for "File Name:"
  expect "orders.dat"
  expect "[sub]"
  # A wide character takes two columns: the list's border stays in line.
  blanks_after() { screen | grep -oE "│$1 +│" | head -n1 | tr -cd ' ' | wc -c; }
  [ "$(blanks_after '日本\.dat')" -eq $(($(blanks_after 'orders\.dat') + 2)) ] ||
    fail "a wide file name shifts the list's border"
  # A pattern with a folder lists that folder; the name is edited at its caret; taken whole
  # by Tab, it gives way to what is typed.
  keys -l 'sub/*.str'
  keys Enter
  wait_for "│inner.str"
  keys -l orders.dat
  keys Home Right Right X
  wait_for "│ orXders.dat"
  keys Tab BTab s
  wait_until "the name was not replaced" shows_line '│ s +/'
  keys Escape
  wait_gone "File Name:"
}

# The status line follows what is open, how it is read and what is on, at once.
case_status_line() {
  start_demo
  # Del_Record answered No, as the status line then says.
  keys M-o d
  wait_for "Include Deleted Records?"
  keys n
  wait_gone "Include Deleted Records?"
  keys M-f f f
  open_data_file fixed.dat
  wait_status "fixed.dat · ANSI · fixed 20 + CR LF · records 1–15 of 40 · Del_Record off"
  keys M-a
  wait_status "fixed.dat · ANSI · fixed 20 + CR LF · records 16–30 of 40"
  keys M-f f c
  wait_status "fixed.dat · EBCDIC · fixed 20 + CR LF · records 16–30 of 40"
  keys M-o p
  wait_for "Append Running Number (7 Digits)?"
  keys y
  wait_for "Start Running Number by No.1 ?"
  keys y
  wait_status "records 16–30 of 40 · RuNo from 1"
  keys M-f o Enter
  wait_for "File Name:"
  keys -l clients.dbf
  keys Enter
  wait_status "clients.dbf · dBASE, 6 fields · record 1 of 4 · RuNo from 1"
  wait_for "No dbase in EBCDIC possible!"
  keys Enter
  wait_gone "No dbase in EBCDIC possible!"
}

# A conversion shows its bar or, once it is over, what it wrote; the overwrite question names
# its file.
case_conversion() {
  start_demo
  open_data_file big.dat
  wait_status "big.dat · ANSI · fixed 20 + CR LF · records 1–15 of 300,000"
  # With running numbers, 29 bytes a record.
  keys M-o p
  wait_for "Append Running Number (7 Digits)?"
  keys y
  wait_for "Start Running Number by No.1 ?"
  keys y
  wait_status "RuNo from 1"
  keys M-f v Down Enter
  wait_for "You want convert a Dat-File ?"
  keys y
  status_run() { screen | tail -n1 | grep -qE -- '█|bigc\.dat: 300,000 records'; }
  wait_until "the conversion showed neither its bar nor its end" status_run
  wait_for "DATFILE READY! INI_ALL!"
  wait_status "bigc.dat: 300,000 records, 8.7 MB"
  keys Enter
  open_data_file big.dat
  keys M-o p
  wait_for "Append Running Number (7 Digits)?"
  keys y y
  keys M-f v Down Enter
  wait_for "You want convert a Dat-File ?"
  keys y
  wait_for "File already exists! Overwrite?"
  wait_status "File in question: $(realpath "$folder")/bigc.dat"
  keys n
  wait_for "File not overwritten! Nothing converted!"
  wait_status "File in question: $(realpath "$folder")/bigc.dat"
  keys Enter
  wait_gone "File not overwritten!"
}

# After a scan whose progress dots ran far to the right the view is back at column 1.
case_variable_files() {
  start_demo
  keys M-f f v
  wait_for "Record-Delimiter CR/LF"
  keys y
  open_data_file big.dat
  wait_for "Search max. RecLength!"
  keys Enter
  wait_for "Search_Run Ready!"
  expect_line '^ max\. RecLength:22'
  keys Enter
  wait_gone "Search_Run Ready!"

  # A Unix file's line end is LF, in either format.
  open_data_file unix.dat
  wait_for "Search max. RecLength!"
  keys Enter
  wait_for "Search_Run Ready!"
  keys Enter
  wait_status "unix.dat · ANSI · variable, delimiter LF, max. 18"
  keys M-f f f
  open_data_file unix.dat
  wait_status "unix.dat · ANSI · fixed 17 + LF · records 1–2 of 2"
}

# After "File not found." what is typed replaces the name; a name that exists as typed opens
# as typed; Enter on an empty name shows the folder.
case_file_not_found() {
  start_demo
  keys M-f f f
  open_data_file nosuch
  wait_for "File not found."
  keys Enter
  wait_gone "File not found."
  keys -l README
  keys Enter
  wait_status "README · ANSI · fixed 11 + CR LF · record"
  keys M-f o Down Enter
  wait_for "File Name:"
  keys -l '*.str'
  keys Enter
  wait_gone "│fixed.dat"
  keys BSpace Enter
  wait_for "│fixed.dat"
  expect_line '│ \*\.\* +/'
  keys Escape
  wait_gone "File Name:"
}

# Both arrows of the horizontal scroll bar take clicks.
case_scroll_bar() {
  start_demo
  keys M-f f f
  open_data_file fixed.dat
  wait_status "fixed.dat · ANSI"
  expect_line '^RecNum: 1; Position'
  click_on "►"
  wait_until "► did not scroll" shows_line '^ecNum: 1; Position'
  click_on "◄"
  wait_until "◄ did not scroll" shows_line '^RecNum: 1; Position'
}

# Too small a terminal shows a notice; back at full size the window is drawn again.
case_resize() {
  start_demo
  run_tmux resize-window -t tessaro -x 20 -y 5
  wait_for "it needs 64 x 16"
  run_tmux resize-window -t tessaro -x 80 -y 34
  wait_for "Tessaron v1.2e - TextMode"
  expect_line '^  File  Option'

  # On the narrowest terminal the help text wraps (its long first line ends on a later row) and
  # its key hints fit.
  run_tmux resize-window -t tessaro -x 64 -y 16
  keys M-h x
  wait_for "Help - tessar.hlp"
  expect "looked in"
  expect "Esc: close"
  keys Escape
  wait_gone "Help - tessar.hlp"

  keys M-f x
  expect_exit 0
}

# Without customer.con a box comes before the window; Alt+F4 ends the program there, also
# where the terminal description lacks the key (screen knows no Alt+F4).
case_alt_f4_before_window() {
  local empty="$work/empty"
  mkdir -p "$empty"
  start "$empty" screen
  wait_for "Working directory isn\`t correct!"
  keys M-F4
  expect_exit 0
}

# SIGTERM while a box waits ends at once with status 0.
case_sigterm() {
  start "$folder"
  wait_for "Tessaron v1.2e - TextMode"
  keys M-h a
  wait_for "record file viewer"
  kill -TERM "$(cat "$work/pid")"
  expect_exit 0
}

# In a folder without tables of its own, those of the user's folder are of the code page
# chosen, which the status line names.
case_user_folder_tables() {
  local plain="$work/plain"
  mkdir -p "$plain" "$work/config/tessaro"
  touch "$plain/customer.con"
  cp "$data/ebctoans.con" "$work/config/tessaro/"
  start "$plain"
  wait_for "Tessaron v1.2e - TextMode"
  keys M-f f c
  wait_status "Alt+H, X: Help · EBCDIC IBM037"
  keys M-f x
  expect_exit 0
}

failed=()
for name in $(grep -oE '^case_[a-z0-9_]+' "${BASH_SOURCE[0]}"); do
  # A tmux server of its own: one just killed may still hold the socket.
  socket="tessaro-terminal-test-$$-${name#case_}"
  set +e
  (
    set -e
    "$name"
  )
  status=$?
  set -e
  run_tmux kill-server 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    echo "ok ${name#case_}"
  else
    echo "FAIL ${name#case_}"
    failed+=("${name#case_}")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "terminal test failed: ${failed[*]}"
  exit 1
fi
echo "terminal test passed"
