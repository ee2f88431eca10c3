# Sourced by the terminal tests: a work folder, a tmux server of their own (named by $socket,
# set before the first tmux call) and the steps that drive and read its screen. The sourcing
# script defines fail, which ends a check that does not hold.
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}

work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'set -g status off\nset -g remain-on-exit on\n' >"$work/tmux.conf"

run_tmux() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
screen() { run_tmux capture-pane -p -t tessaro; }
keys() { run_tmux send-keys -t tessaro "$@"; }

# Polls the screen until the check holds; gives up after a few seconds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + 10))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.05
  done
}
shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
wait_for() { wait_until "\"$1\" never appeared" shows "$1"; }
wait_gone() { wait_until "\"$1\" stayed on the screen" hides "$1"; }
# The launcher of the program writes its exit status here once it ends.
ended() { [ -s "$work/status" ]; }
