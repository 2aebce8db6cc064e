#!/usr/bin/env bash
# The job of the check's guest (job.sh of its shared folder, which
# scripts/check-win32 fills): runs the 32-bit kx52-batch.exe on every folder
# of in/, then the window smoke test and the drag test of the preview, and
# leaves in out/ the runs' tree (other.tar), the window tests' logs and one
# line per part in summary; the drag test's OKs stay in drag/.
# Executables start from the guest's own memory: started from the shared
# folder, Wine's programs crash.
set -uo pipefail
share=$(pwd)
mkdir -p out
. ./guest-env.sh || exit 1
. ./compare-lib.sh
work=/tmp/kx52
mkdir -p "$work/bin"
cp bin/* "$work/bin/"
started=$(date +%s)

# Keep one wineserver for the whole session instead of one per run.
"$KX52_WINESERVER" -p
"$KX52_WINE" cmd /c ver
echo "wine ready ($(($(date +%s) - started)) s)"

begin=$(date +%s)
cp -r in "$work/other"
compare_run_tree "$work/other" "$KX52_WINE" "$work/bin/kx52-batch.exe"
tar -C "$work" -cf out/other.tar other
echo "batch runs: $(compare_names "$work/other" | wc -l) folders in $(($(date +%s) - begin)) s" | tee -a out/summary

begin=$(date +%s)
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X7 ]] && break; sleep 0.2; done
export DISPLAY=:7
# Each window test on a server of its own, whose desktop starts with the
# display (one started without it keeps a screen of another size), and is up
# before the test's first window: emulated, a cold start can outlast the
# wait for that window.
fresh_server() {
  "$KX52_WINESERVER" -k
  "$KX52_WINESERVER" -w
  "$KX52_WINESERVER" -p
  "$KX52_WINE" cmd /c ver >/dev/null 2>&1
}
fresh_server
# Emulated, a Wine program takes far longer to show its window.
export KX52_WINPROBE_WAIT_SECONDS=600
bash ./wine/guest-window.sh "$work/bin" ./wine ./window >out/window.log 2>&1
tail -n 1 out/window.log | sed "s/\$/ ($(($(date +%s) - begin)) s)/" | tee -a out/summary

# Placing by hand in the preview: the host's runner compares the OKs
# afterwards (drag/ holds its plain run of the fixture).
begin=$(date +%s)
fresh_server
KX52_PAUSE_FACTOR=10 bash ./wine/drag.sh "$work/bin" ./drag - >out/drag.log 2>&1
tail -n 1 out/drag.log | sed "s/\$/ ($(($(date +%s) - begin)) s)/" | tee -a out/summary
kill "$xvfb"
"$KX52_WINESERVER" -k
echo "guest total $(($(date +%s) - started)) s"
