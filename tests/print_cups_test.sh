#!/usr/bin/env bash
# Prints through a private CUPS scheduler whose default queue captures each job in a file, and
# checks that the job holds exactly what a TESSARO_PRINTER file receives.
set -euo pipefail
replay=$1

for tool in cupsd lpadmin; do
  command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
chmod 755 "$work"
scheduler=
cleanup() {
  [ -n "$scheduler" ] && kill "$scheduler" 2>/dev/null && wait "$scheduler" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{conf,spool/tmp,cache,state,log,run,bin/backend,files}
chmod 777 "$work/spool" "$work/spool/tmp" "$work/files"
ln -s /usr/lib/cups/filter "$work/bin/filter"
ln -s /usr/lib/cups/daemon "$work/bin/daemon"
cat >"$work/bin/backend/capture" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
cat "${6:--}" >"${DEVICE_URI#capture:}"
BACKEND
chmod 700 "$work/bin/backend/capture"

cat >"$work/conf/cupsd.conf" <<CONF
Listen $work/run/cups.sock
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
ServerBin $work/bin
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
CONF

export CUPS_SERVER=$work/run/cups.sock
cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" </dev/null &
scheduler=$!
# lpstat -r succeeds whatever it reports, so the scheduler counts as ready only once it says so.
ready=
for _ in $(seq 300); do
  if lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then
    ready=1
    break
  fi
  sleep 0.1
done
[ -n "$ready" ] || { echo "the private CUPS scheduler did not answer within 30 seconds"; exit 1; }
lpadmin -p capture -E -v "capture:$work/files/job.prn"
lpadmin -d capture

cd "$work/files"
printf 'ABCDEFGHIJKL\r\nabcdefghijkl\r\n' >data.txt
cat >print.script <<SCRIPT
menu File/Open/DAT_FILE *.*
file data.txt
menu File/PrintStruc
SCRIPT

TESSARO_PRINTER=$work/files/expected.prn "$replay" print.script >/dev/null
"$replay" print.script >transcript
for _ in $(seq 100); do
  [ -s job.prn ] && break
  sleep 0.1
done
grep -q 'Printer not ready' transcript && { echo "the job was refused"; exit 1; }
cmp expected.prn job.prn
echo "the CUPS job holds the printout"
