#!/usr/bin/env bash
# Saving at OK in the real kx52.exe (64-bit build) under Wine: a file that
# cannot be saved, and an exchange file rewritten while the dialog was open.
#
#   tests/wine/save.sh BUILD_DIR KX52_BATCH
#
# BUILD_DIR holds kx52.exe, kx52-winprobe.exe and kx52-busyhold.exe; KX52_BATCH
# is the Linux headless runner, the reference for the bytes written. Needs
# scripts/wine-env sourced and DISPLAY set to an X server without a window
# manager (Xvfb). Each case starts kx52.exe in a fresh copy of a fixture of
# tests/wine/fixtures:
#   - JWC_TEMP.TXT held open without sharing by kx52-busyhold, longer than
#     the tool waits for a busy file: Enter (OK) brings the 再試行 / キャンセル
#     box with the warning icon, over the disabled window, naming
#     JWC_TEMP.TXT with the system's reason and g513.dat as saved; then
#       retry-after-release: the file released, 再試行 writes JWC_TEMP.TXT
#         as kx52-batch does, and the tool ends;
#       cancel-while-held: キャンセル ends the tool, JWC_TEMP.TXT as the host
#         wrote it;
#   - exchange-changed: another host's request written over JWC_TEMP.TXT
#     while the dialog is open: Enter brings a box with the warning icon that
#     says so, and both files stay as they are.
# Exits non-zero when a check fails.
set -uo pipefail

. "$(dirname "$0")/e2e-lib.sh" "$1" "$2" "" wine-save
holder=$build/kx52-busyhold.exe
fixture=cp932-arrows-centred

# hold FILE: kx52-busyhold holds FILE without sharing until `free_file`.
hold() {
  local fifo=$work/$case_name.release
  mkfifo "$fifo"
  exec 8<>"$fifo"
  "$KX52_WINE" "$holder" none - - "Z:${1//\//\\}" <"$fifo" >"$work/$case_name.hold" 2>&1 &
  hold_pid=$!
  for _ in $(seq 600); do
    grep -q '^held' "$work/$case_name.hold" && return
    sleep 0.05
  done
  fail "kx52-busyhold did not take the file: $(cat "$work/$case_name.hold")"
}

free_file() {
  echo >&8
  exec 8>&-
  wait "$hold_pid" || fail "kx52-busyhold ended with $?"
  grep -q '^released' "$work/$case_name.hold" || fail "kx52-busyhold did not release the file"
}

# check_retry_box: the box of a failed save, answered with $1 (retry|cancel|none).
check_retry_box() {
  local got w="Z:${dir//\//\\}"
  got=$(inspect msgbox "$title" "$1")
  echo "  said: $got"
  local failed="$w\\JWC_TEMP.TXT を保存できませんでした。"
  local saved="$w\\g513.dat は保存しました。"
  [[ $got == "message \"$failed"?*"\\n$saved\\n\\n［再試行］"*"\" icon buttons=2 no-ok retry cancel window-disabled owned" ]] ||
    fail "retry box: got [$got], expected one naming JWC_TEMP.TXT with a reason and g513.dat as saved"
}

for answer in retry cancel; do
  case_name=$([[ $answer == retry ]] && echo retry-after-release || echo cancel-while-held)
  echo "== $case_name"
  reference "$fixture"
  [[ $ref_rc == 0 ]] || fail "kx52-batch exit code $ref_rc"
  start "$fixture"
  hold "$dir/JWC_TEMP.TXT"
  key Return
  if [[ $answer == retry ]]; then
    # The box waits, the window behind it: what was saved is saved, the rest as it was.
    check_retry_box none
    inspect exists "$title" || fail "the window closed before the box was answered"
    free_file
    same JWC_TEMP.TXT "$dir" "$here/fixtures/$fixture"
    check_retry_box retry
    finish
    same JWC_TEMP.TXT "$dir" "$ref"
  else
    check_retry_box cancel
    finish
    free_file
    same JWC_TEMP.TXT "$dir" "$here/fixtures/$fixture"
  fi
  same_settings "$dir" "$ref" "$(position_of "$fixture")"
  left=$(ls -A "$dir" | grep -v -x -e JWC_TEMP.TXT -e g513.dat -e kx52.exe)
  [[ -z $left ]] || fail "left behind: $left"
done

case_name=exchange-changed
echo "== $case_name"
start "$fixture"
cp "$here/fixtures/utf8-markers-left/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
key Return
got=$(inspect msgbox "$title")
echo "  said: $got"
w="Z:${dir//\//\\}"
[[ $got == "message \"$w\\JWC_TEMP.TXT は、このダイアログを開いた後に書き換えられました"*"\\n$w\\g513.dat も元のままです。"*"\" icon buttons=1 ok window-disabled owned" ]] ||
  fail "message box: got [$got]"
finish
same JWC_TEMP.TXT "$dir" "$here/fixtures/utf8-markers-left"
same g513.dat "$dir" "$here/fixtures/$fixture"

if ((failures)); then
  echo "save.sh: $failures check(s) failed"
  exit 1
fi
echo "save.sh: all checks passed"
