#!/usr/bin/env bash
# Installs the build into a temporary root and runs the installed tessaro-replay in an empty
# folder: the installed tables translate EBCDIC, and a table in the user's folder wins; the
# programs answer --help and --version; the Debian package holds the same files.
set -euo pipefail
build=$(cd "$1" && pwd)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
installed="$root/dest/usr"
installs="bin/tessaro bin/tessaro-replay share/tessaro/ebctoasc.con share/tessaro/tessar.hlp
  share/man/man1/tessaro.1 share/man/man1/tessaro-replay.1"
for file in $installs; do
  [ -f "$installed/$file" ] || { echo "not installed: $file"; exit 1; }
done

# --help and --version answer on standard output; any other argument is refused with 64.
for program in tessaro tessaro-replay; do
  "$installed/bin/$program" --help | grep -q "^usage: $program" || { echo "$program --help"; exit 1; }
  [ "$("$installed/bin/$program" --version)" = "$program 1.2e" ] || { echo "$program --version"; exit 1; }
  status=0
  "$installed/bin/$program" --bogus >/dev/null 2>"$root/usage" || status=$?
  [ "$status" = 64 ] && grep -q "^usage: $program" "$root/usage" ||
    { echo "$program --bogus: status $status"; exit 1; }
done

mkdir -p "$root/work" "$root/config"
cd "$root/work"
export XDG_CONFIG_HOME="$root/config"

# "ABC" in EBCDIC, two records of three bytes without line ends.
printf '\xc1\xc2\xc3\xc1\xc2\xc3' >orders.ebc
transcript=$("$installed/bin/tessaro-replay" - <<'SCRIPT'
menu option/translate/ebctoasc
menu File/Open/DAT_FILE *.*
file orders.ebc
line 3
menu File/Convert/datfile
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
menu option/translate/customer
menu File/Open/DAT_FILE *.*
file data.txt
menu File/Convert/datfile
yes
SCRIPT
[ "$(cat datac.dat)" = "ZZZZ" ] || { echo "the user's table was not used: $(od -c datac.dat)"; exit 1; }
# The Debian package holds the same files and declares what the programs link against.
(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$root/cpack.log" 2>&1) ||
  { cat "$root/cpack.log"; exit 1; }
package=$(ls "$root"/tessaro_*.deb)
contents=$(dpkg-deb -c "$package")
for file in $installs; do
  grep -q "\./usr/$file\$" <<<"$contents" || { echo "not in the package: $file"; exit 1; }
done
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libcups2 libncursesw6 libstdc++6; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library"; exit 1; }
done
echo "installed tessaro-replay works from $root/work; the package depends on $depends"
