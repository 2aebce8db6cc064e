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
#   - Tab and Shift+Tab walk the controls in their focus order;
#   - an invalid setting: its message box, the window disabled behind it and
#     still open afterwards with the focus on the control at fault;
#   - a refused construction: its message box with the question icon, the
#     exchange file untouched, the settings saved;
#   - the layout of every control against tests/wine/layout-expected.txt, the
#     window position from the settings file (also off screen), the colours;
#   - every scenario of the dialog tool (tests/data/app): the window does what
#     kx52-batch does and what the scenario's expected files hold.
# Exits non-zero when a check fails.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
batch=$2
screenshot=$3
exe=$build/kx52.exe
inspector=$build/kx52-winprobe.exe
title='kx52－追加寸法線Ｂ'
work=$build/wine-e2e
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "  FAIL [$case_name]: $*"; failures=$((failures + 1)); }
inspect() { "$KX52_WINE" "$inspector" "$@"; }

# source_of FIXTURE: a folder of tests/wine/fixtures, or any folder given by its path.
source_of() {
  if [[ $1 == */* ]]; then echo "$1"; else echo "$here/fixtures/$1"; fi
}

# fresh NAME FIXTURE: a folder with the fixture's files; prints its path.
fresh() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp "$(source_of "$2")"/* "$dir"/
  echo "$dir"
}

# reference FIXTURE: what kx52-batch does with the fixture (folder, exit code, message).
reference() {
  ref=$(fresh "$case_name-batch" "$1")
  "$batch" "$ref" 2>"$work/$case_name-batch.err"
  ref_rc=$?
  ref_message=$(head -n 1 "$work/$case_name-batch.err")
}

# start FIXTURE: kx52.exe started in a fresh copy of the fixture; sets dir, pid, wid.
start() {
  dir=$(fresh "$case_name" "$1")
  cp "$exe" "$dir/"
  (cd "$dir" && exec "$KX52_WINE" ./kx52.exe) &
  pid=$!
  # The inspector waits until the window is visible (FormShow has run); X
  # shows it only when it lies on the screen.
  inspect layout "$title" >/dev/null || fail "the window did not appear"
  wid=$(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null)
}

# press KEY (Return or Escape): a real key press when X shows the window, else
# the same key posted to the focused control (a window saved off the screen).
press() {
  if [[ -n $(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null) ]]; then
    key "$1"
  else
    inspect key "$title" "${1,,}"
  fi
}

# key KEY: a real key press to the window. The X window can be found a moment
# before it may take the focus, so the focus is retried briefly.
key() {
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    [[ -n $wid ]] || wid=$(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null)
    [[ -n $wid ]] && xdotool windowfocus --sync "$wid" 2>/dev/null && break
    sleep 0.2
  done
  xdotool key --clearmodifiers "$1"
}

# finish: waits for kx52.exe to end (60 s at most); checks exit code 0.
finish() {
  (sleep 60 && kill "$pid" 2>/dev/null) &
  local watchdog=$!
  wait "$pid"
  local rc=$?
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  [[ $rc == 0 ]] || fail "exit code $rc, expected 0"
}

# same FILE A B: A and B are the same bytes, or both absent.
same() {
  local a=$2/$1 b=$3/$1
  if [[ -e $a || -e $b ]]; then
    cmp -s "$a" "$b" || fail "$1 differs: $a $b"
  fi
}

untouched() {  # FIXTURE: both files exactly as the fixture holds them
  same JWC_TEMP.TXT "$dir" "$(source_of "$1")"
  same g513.dat "$dir" "$(source_of "$1")"
}

# position_of FIXTURE: the window position stored in its g513.dat (lines 1 and 2).
position_of() {
  sed -n '1,2p' "$here/fixtures/$1/g513.dat" | sed '1s/^\xef\xbb\xbf//' | tr -d '\r' | paste -sd,
}

check_position() {  # EXPECTED "X,Y"
  local got
  got=$(inspect layout "$title" | tail -n 1 | awk '{print $2}')
  [[ $got == "$1" ]] || fail "window at $got, expected $1"
}

check_message() {  # ICON-WORD: the box shows the reference message, then it is dismissed
  local got
  got=$(inspect msgbox "$title")
  local want="message \"$ref_message\" $1 buttons=1 ok window-disabled owned"
  [[ $got == "$want" ]] || fail "message box: got [$got], expected [$want]"
}

# --- OK writes exactly what the headless runner writes ----------------------
for fixture in cp932-arrows-centred utf8-markers-left cp932-entity-right; do
  case_name=ok-$fixture
  echo "== $case_name"
  reference "$fixture"
  [[ $ref_rc == 0 ]] || fail "kx52-batch exit code $ref_rc"
  start "$fixture"
  check_position "$(position_of "$fixture")"
  if [[ $fixture == cp932-entity-right ]]; then
    # Saved off the screen: Wine does not map the window, so X cannot give it
    # the keyboard; the key is posted to the focused control instead.
    inspect key "$title" return
  else
    key Return
  fi
  finish
  same JWC_TEMP.TXT "$dir" "$ref"
  same g513.dat "$dir" "$ref"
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

# --- A refused construction: its box, the exchange file untouched, settings saved
case_name=refused
echo "== $case_name"
reference refused-no-z3
[[ $ref_rc == 4 ]] || fail "kx52-batch exit code $ref_rc, expected 4"
start refused-no-z3
key Return
check_message icon
finish
same JWC_TEMP.TXT "$dir" "$here/fixtures/refused-no-z3"
same g513.dat "$dir" "$ref"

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
dir=$(fresh screenshot invalid-first-run)
cp "$exe" "$dir/"
read -r _ pos _ origin < <(tail -n 1 "$work/layout.txt")
frame_x=$(( ${origin%,*} - ${pos%,*} ))
frame_top=$(( ${origin#*,} - ${pos#*,} ))
width=$((510 + 2 * frame_x))
height=$((407 + frame_top + frame_x))
winexe="Z:${dir//\//\\}\\kx52.exe"  # the Linux root is drive Z:
(cd "$dir" && exec "$KX52_WINE" explorer /desktop=kx52shot,620x540 "$winexe") &
desktop_pid=$!
if timeout 60 xdotool search --sync --onlyvisible --limit 1 --name "^$title\$" >/dev/null 2>&1; then
  sleep 1  # let the first paint reach the screen
  import -window root -crop "${width}x${height}+50+50" +repage "$screenshot"
  # The panels' and the help text's colours, sampled in the client area.
  pixel() { convert "$screenshot" -format "%[pixel:p{$1,$2}]" info:; }
  client() { pixel $((frame_x + $1)) $((frame_top + $2)); }  # client coordinates
  green="srgb(192,220,192)"
  [[ $(client 480 300) == "$green" ]] || fail "Panel1 colour $(client 480 300)"
  [[ $(client 400 390) == "$green" ]] || fail "Panel2 colour $(client 400 390)"
  [[ $(client 478 10) == "srgb(187,235,244)" ]] || fail "help text colour $(client 478 10)"
  # Raised bevels: light on the left and top edges, dark on the right and bottom.
  for edges in "0,200 509,200" "300,0 300,365" "0,390 509,390" "300,366 300,406"; do
    read -r light dark <<<"$edges"
    lc=$(client "${light%,*}" "${light#*,}")
    dc=$(client "${dark%,*}" "${dark#*,}")
    [[ $lc == "srgb(255,255,255)" && $dc != "$green" && $dc != "$lc" ]] ||
      fail "no raised bevel at $light / $dark: $lc / $dc"
  done
  echo "  saved $screenshot"
else
  fail "the window did not appear in the virtual desktop"
fi
# Escape reaches the dialog through the desktop window.
desk=$(xdotool search --limit 1 --name '^kx52shot - ' 2>/dev/null)
[[ -n $desk ]] && xdotool windowfocus --sync "$desk" key Escape
(sleep 30 && kill "$desktop_pid" 2>/dev/null) &
watchdog=$!
wait "$desktop_pid"
kill "$watchdog" 2>/dev/null
wait "$watchdog" 2>/dev/null
untouched invalid-first-run

if ((failures)); then
  echo "e2e: $failures check(s) failed"
  exit 1
fi
echo "e2e: all checks passed"
