#!/usr/bin/env bash
# End-to-end runs of the real kx52.exe (64-bit build) under Wine.
#
#   tests/wine/e2e.sh BUILD_DIR KX52_BATCH SCREENSHOT_PNG
#
# BUILD_DIR holds kx52.exe and kx52-winprobe.exe; KX52_BATCH is the Linux
# headless runner, the reference for the bytes written. Needs scripts/wine-env
# sourced and DISPLAY set to an X server without a window manager (Xvfb).
#
# Each case copies a fixture of tests/wine/fixtures into a fresh folder beside
# its own kx52.exe, drives the window with real key presses (xdotool) or the
# inspector, and compares JWC_TEMP.TXT and g513.dat afterwards:
#   - Enter (OK): both files byte for byte as kx52-batch writes them;
#   - Escape, Alt+N, Alt+F4, a close request: both files untouched;
#   - no exchange file: the box that says so, no window, nothing written;
#   - Tab and Shift+Tab walk the controls in their focus order;
#   - an invalid setting: its message box, the window disabled behind it and
#     still open afterwards with the focus on the control at fault;
#   - a refused construction: its message box with the question icon, the
#     exchange file untouched, the settings saved;
#   - the layout of every control against tests/wine/layout-expected.txt, the
#     window position from the settings file (moved onto the screen when no
#     monitor shows it), the colours;
#   - every scenario of the dialog tool (tests/data/app): the window does what
#     kx52-batch does and what the scenario's expected files hold.
# Exits non-zero when a check fails.
set -uo pipefail

. "$(dirname "$0")/e2e-lib.sh" "$1" "$2" "$3" wine-e2e

# --- OK writes exactly what the headless runner writes ----------------------
for fixture in cp932-arrows-centred utf8-markers-left cp932-entity-right; do
  case_name=ok-$fixture
  echo "== $case_name"
  reference "$fixture"
  [[ $ref_rc == 0 ]] || fail "kx52-batch exit code $ref_rc"
  start "$fixture"
  position=$(position_of "$fixture")
  if [[ $fixture == cp932-entity-right ]]; then
    # Saved at -700,900, where no monitor of the 1024 x 768 screen shows the
    # window: it comes up in the nearest corner of the work area, keeping its
    # size, and the settings save that place.
    read -r _ _ _ _ _ size < <(inspect layout "$title" | tail -n 1)
    position=0,$((768 - ${size#*,}))
  fi
  check_position "$position"
  key Return
  finish
  same JWC_TEMP.TXT "$dir" "$ref"
  same_settings "$dir" "$ref" "$position"
  cmp -s "$dir/JWC_TEMP.TXT" "$here/fixtures/$fixture/JWC_TEMP.TXT" && fail "JWC_TEMP.TXT was not rewritten"
done

# The OK button's mnemonic does the same as Enter.
case_name=ok-alt-y
echo "== $case_name"
reference cp932-arrows-centred
start cp932-arrows-centred
key alt+y
finish
same JWC_TEMP.TXT "$dir" "$ref"
same g513.dat "$dir" "$ref"

# --- Every way of cancelling leaves both files alone ------------------------
for how in Escape alt+n alt+F4 close-request; do
  case_name=cancel-$how
  echo "== $case_name"
  start cp932-arrows-centred
  if [[ $how == close-request ]]; then
    inspect close "$title" || fail "no close request sent"
  else
    key "$how"
  fi
  finish
  untouched cp932-arrows-centred
done

# --- Started without the host's exchange file (double-clicked): a box that
# names the file with its full path, no window, nothing written.
case_name=no-exchange-file
echo "== $case_name"
check_no_exchange_file

# --- A refused construction: its box, the exchange file untouched, settings saved
case_name=refused
echo "== $case_name"
check_refused

# --- Invalid settings: the box, then the window stays open ------------------
# First run (no settings file): design-time values, position 50,50, the layout
# of every control, a screenshot; OK asks for the text type.
case_name=first-run
echo "== $case_name"
reference invalid-first-run
[[ $ref_rc == 3 ]] || fail "kx52-batch exit code $ref_rc, expected 3"
start invalid-first-run
inspect layout "$title" >"$work/layout.txt"
if ! diff -u "$here/layout-expected.txt" <(head -n -1 "$work/layout.txt") >"$work/layout.diff"; then
  fail "layout differs from tests/wine/layout-expected.txt:"
  cat "$work/layout.diff"
fi
check_position 50,50
[[ $(inspect focus "$title") == ComboBox1 ]] || fail "the focus is not on ComboBox1 at start"
# Tab walks the focus order of Panel1, then Panel2, passing over the help text
# and entering each radio group once; Shift+Tab goes back.
tab_order="ComboBox2 ComboBox3 Edit1 Edit2 Edit3 Edit4 ComboBox4 Edit7 Edit8 CheckBox1 CheckBox2 ComboBox5"
tab_order+=" RadioGroup1.0 RadioGroup2.0 CheckBox3 CheckBox4 Edit5 Edit6 Edit9 Button1 Button2 ComboBox1"
walked=""
for _ in $tab_order; do
  key Tab
  walked+="${walked:+ }$(inspect focus "$title")"
done
[[ $walked == "$tab_order" ]] || fail "Tab order: got [$walked], expected [$tab_order]"
key shift+Tab
[[ $(inspect focus "$title") == Button2 ]] || fail "Shift+Tab from ComboBox1 does not reach Button2"
# A focused push button is the default one; leaving it gives Button1 back its role.
inspect layout "$title" | grep -q '^    Button2 .* DEFPUSHBUTTON ' || fail "the focused Button2 is not the default button"
key Tab
inspect layout "$title" | head -n -1 | diff -q "$here/layout-expected.txt" - >/dev/null ||
  fail "after the Tab walk the layout differs (default button?)"
key Return
check_message no-icon
inspect exists "$title" || fail "the window closed after the message"
[[ $(inspect focus "$title") == ComboBox3 ]] || fail "the focus is not on ComboBox3"
key Escape
finish
untouched invalid-first-run

case_name=invalid-arrow-length
echo "== $case_name"
reference invalid-arrow-length
[[ $ref_rc == 3 ]] || fail "kx52-batch exit code $ref_rc, expected 3"
start invalid-arrow-length
key Return
check_message no-icon
inspect exists "$title" || fail "the window closed after the message"
[[ $(inspect focus "$title") == Edit7 ]] || fail "the focus is not on Edit7"
inspect close "$title"
finish
untouched invalid-arrow-length

# --- The dialog tool's scenarios (tests/data/app): the real window does what
# kx52-batch does, and what each scenario expects.
scenarios=$here/../data/app
for scenario in "$scenarios"/*/; do
  [[ -d $scenario/in ]] || continue
  case_name=scenario-$(basename "$scenario")
  echo "== $case_name"
  reference "$scenario/in"
  start "$scenario/in"
  press Return
  case $ref_rc in
    0) finish ;;
    4) check_message icon; finish ;;
    3)
      check_message no-icon
      inspect exists "$title" || fail "the window closed after the message"
      press Escape
      finish
      ;;
    *) fail "kx52-batch exit code $ref_rc" ;;
  esac
  if [[ $ref_rc == 3 ]]; then
    untouched "$scenario/in"
  else
    same JWC_TEMP.TXT "$dir" "$ref"
    same g513.dat "$dir" "$ref"
  fi
  for f in JWC_TEMP.TXT g513.dat; do
    if [[ -e $scenario/expected/$f ]]; then
      cmp -s "$dir/$f" "$scenario/expected/$f" || fail "$f differs from the scenario's expected file"
    elif [[ -e $dir/$f ]]; then
      fail "$f exists; the scenario expects none"
    fi
  done
done

# --- Screenshot in Wine's virtual desktop, which draws the caption ----------
case_name=screenshot
echo "== $case_name"
screenshot invalid-first-run "$shot" "$work/layout.txt" 620x540

if ((failures)); then
  echo "e2e: $failures check(s) failed"
  exit 1
fi
echo "e2e: all checks passed"
