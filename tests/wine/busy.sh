#!/usr/bin/env bash
# Saving through a busy file, under Wine (64-bit build).
#
#   tests/wine/busy.sh BUILD_DIR
#
# BUILD_DIR holds kx52-batch.exe and kx52-busyhold.exe. Needs scripts/wine-env
# sourced; no display. Each case copies the scenario tests/data/app/centred-utf8
# into a fresh folder and lets kx52-busyhold hold JWC_TEMP.TXT and g513.dat
# open while kx52-batch.exe runs there:
#   - sharing reading (a virus scanner), released 300 ms after the save began:
#     both files saved, byte for byte as expected;
#   - sharing nothing, from before the start, released after 300 ms: the same;
#   - sharing reading, released 5 s after the save began: the run fails with
#     exit code 1, the message names each file and the system's reason, both
#     files stay as they were and no temporary file is left.
# Exits non-zero when a check fails.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
batch=$build/kx52-batch.exe
holder=$build/kx52-busyhold.exe
fixture=$here/../data/app/centred-utf8
work=$build/wine-busy
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "  FAIL [$case_name]: $*"; failures=$((failures + 1)); }
win() { echo "Z:${1//\//\\}"; }

# run_case NAME SHARE MS WAIT_FOR_SAVE(yes|no): the batch's exit code in $code,
# its standard error in $work/NAME.err, its run time in $elapsed_ms.
run_case() {
  case_name=$1
  local share=$2 ms=$3 watch=$4 dir=$work/$1
  mkdir -p "$dir"
  cp "$fixture"/in/* "$dir"/
  local w
  w=$(win "$dir")
  local folder=-
  [[ $watch == yes ]] && folder=$w
  "$KX52_WINE" "$holder" "$share" "$ms" "$folder" "$w\\JWC_TEMP.TXT" "$w\\g513.dat" >"$dir.hold" 2>&1 &
  local hold_pid=$!
  for _ in $(seq 600); do
    grep -q '^held' "$dir.hold" && break
    sleep 0.05
  done
  if ! grep -q '^held' "$dir.hold"; then
    fail "kx52-busyhold did not take the files: $(cat "$dir.hold")"
    kill "$hold_pid" 2>/dev/null
    code=-1
    return
  fi
  local begin
  begin=$(date +%s%N)
  "$KX52_WINE" "$batch" "$w" >/dev/null 2>"$dir.err"
  code=$?
  elapsed_ms=$((($(date +%s%N) - begin) / 1000000))
  wait "$hold_pid" || fail "kx52-busyhold ended with $? ($(cat "$dir.hold"))"
  grep -q '^released' "$dir.hold" || fail "kx52-busyhold did not release the files"
  local left
  left=$(ls -A "$dir" | grep -v -x -e JWC_TEMP.TXT -e g513.dat)
  [[ -z $left ]] || fail "left behind: $left"
}

same_files() {  # same_files DIR FROM: both files of DIR as in FROM
  for f in JWC_TEMP.TXT g513.dat; do
    cmp -s "$1/$f" "$2/$f" || fail "$f differs from $2/$f"
  done
}

for share in read none; do
  watch=yes
  [[ $share == none ]] && watch=no
  run_case "released-300ms-sharing-$share" "$share" 300 "$watch"
  [[ $code == 0 ]] || fail "exit code $code, expected 0: $(cat "$work/$case_name.err")"
  [[ ! -s $work/$case_name.err ]] || fail "messages: $(cat "$work/$case_name.err")"
  same_files "$work/$case_name" "$fixture/expected"
  echo "  $case_name: exit $code after $elapsed_ms ms"
done

run_case held-5s read 5000 yes
[[ $code == 1 ]] || fail "exit code $code, expected 1"
w=$(win "$work/$case_name")
for f in JWC_TEMP.TXT g513.dat; do
  # The file's full name, then the system's reason (not empty).
  grep -qF "$w\\$f を保存できませんでした。" "$work/$case_name.err" || fail "no message for $f"
  grep -F "$w\\$f を保存できませんでした。" "$work/$case_name.err" | grep -q '。.' || fail "no reason for $f"
done
# Standard error of a Windows program ends its lines with CR LF.
grep -q '^kx52-batch: JWC_TEMP.TXT and g513.dat could not be written.\?$' "$work/$case_name.err" || fail "no summary line"
same_files "$work/$case_name" "$fixture/in"
echo "  $case_name: exit $code after $elapsed_ms ms; said:"
tr -d '\r' <"$work/$case_name.err" | sed 's/^/    /'

if ((failures)); then
  echo "busy.sh: $failures check(s) failed"
  exit 1
fi
echo "busy.sh: all passed"
