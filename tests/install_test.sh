#!/usr/bin/env bash
# Installs the build into a temporary root and runs the installed tessaro-replay in an empty
# folder: the installed tables translate EBCDIC, and a table in the user's folder wins.
set -euo pipefail
build=$1

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
installed="$root/dest/usr"
for file in bin/tessaro-replay share/tessaro/ebctoasc.con share/tessaro/tessar.hlp; do
  [ -f "$installed/$file" ] || { echo "not installed: $file"; exit 1; }
done

mkdir -p "$root/work" "$root/config"
cd "$root/work"
export XDG_CONFIG_HOME="$root/config"

# "ABC" in EBCDIC, two records of three bytes without line ends.
printf '\xc1\xc2\xc3\xc1\xc2\xc3' >orders.ebc
transcript=$("$installed/bin/tessaro-replay" - <<'SCRIPT'
menu 202
menu 105
file orders.ebc
line 3
menu 111
yes
SCRIPT
)
if grep -q "isn\`t correct\|doesn\`t exists" <<<"$transcript"; then
  echo "a table was not found:"
  echo "$transcript"
  exit 1
fi
[ "$(cat ordersc.dat)" = $'ABC\r\nABC\r' ] || { echo "wrong conversion: $(od -c ordersc.dat)"; exit 1; }

# A customer table of the user's folder that maps every byte to "Z" wins over the installed one.
mkdir -p "$root/config/tessaro"
printf 'Z%.0s' $(seq 256) >"$root/config/tessaro/customer.con"
printf 'AB\r\n' >data.txt
"$installed/bin/tessaro-replay" - >/dev/null <<'SCRIPT'
menu 208
menu 105
file data.txt
menu 111
yes
SCRIPT
[ "$(cat datac.dat)" = "ZZZZ" ] || { echo "the user's table was not used: $(od -c datac.dat)"; exit 1; }
echo "installed tessaro-replay works from $root/work"
