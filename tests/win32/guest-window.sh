#!/usr/bin/env bash
# The smoke test of the 32-bit kx52.exe window, inside the check's guest:
#
#   guest-window.sh BIN_DIR WINE_DIR REFS
#
# BIN_DIR holds kx52.exe and kx52-winprobe.exe (on a local disk), WINE_DIR
# the end-to-end helpers and fixtures of tests/wine, REFS what kx52-batch did
# on this machine's host with each started folder (NAME/, NAME.code,
# NAME.err), since the guest has no Linux runner. Needs guest-env.sh sourced
# and DISPLAY set. Cases:
#   - each bundled example, Enter: both files byte for byte as kx52-batch wrote them;
#   - Escape: both files untouched;
#   - no exchange file: the box that names it, no window, nothing written;
#   - a refused construction, Enter: the runner's message in the box, the
#     exchange file untouched, the settings as the runner saved them.
# Prints "window: N cases, M failed" last; exits non-zero on a failure.
set -uo pipefail
refs=$(cd "$3" && pwd)
. "$2/e2e-lib.sh" "$1" unused unused window-smoke

# The host's runner made these before the guest started.
reference() {  # FOLDER
  ref=$refs/$(basename "$1")
  ref_rc=$(cat "$ref.code")
  ref_message=$(head -n 1 "$ref.err")
}
cases=0
begin() { case_name=$1; cases=$((cases + 1)); echo "== $case_name"; }

for example in "$refs"/example-*.code; do
  example=${example%.code}
  begin "ok-$(basename "$example")"
  reference "$example"
  [[ $ref_rc == 0 ]] || fail "kx52-batch exit code $ref_rc"
  start "$example.in"
  key Return
  finish
  same JWC_TEMP.TXT "$dir" "$ref"
  same g513.dat "$dir" "$ref"
  cmp -s "$dir/JWC_TEMP.TXT" "$example.in/JWC_TEMP.TXT" && fail "JWC_TEMP.TXT was not rewritten"
done

begin cancel-escape
start "$refs/example-centred-value.in"
key Escape
finish
untouched "$refs/example-centred-value.in"

begin no-exchange-file
check_no_exchange_file

begin refused
check_refused

"$KX52_WINESERVER" -k 2>/dev/null
echo "window: $cases cases, $failures failed"
((failures == 0))
