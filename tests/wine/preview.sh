#!/usr/bin/env bash
# The live preview of the real kx52.exe (64-bit build) under Wine.
#
#   tests/wine/preview.sh BUILD_DIR KX52_BATCH SCREENSHOT_PNG
#
# Same set-up as tests/wine/e2e.sh (scripts/wine-env sourced, DISPLAY an Xvfb
# without a window manager). Checks:
#   - F2 opens the preview beside the dialog, the focus stays in the dialog;
#     a screenshot of both goes to SCREENSHOT_PNG;
#   - changing an end kind changes the preview's pixels;
#   - an invalid distance shows its message in the preview (no drawing pen
#     left), no message box opens and the focus stays where it was;
#   - Cancel with the preview open leaves both files byte-identical;
#   - OK after previewing writes what kx52-batch writes.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
batch=$2
screenshot=$3
exe=$build/kx52.exe
inspector=$build/kx52-winprobe.exe
title='kx52－追加寸法線Ｂ'
ptitle='プレビュー'
work=$build/wine-preview
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "  FAIL [$case_name]: $*"; failures=$((failures + 1)); }
inspect() { "$KX52_WINE" "$inspector" "$@"; }

fresh() {  # NAME FIXTURE: a folder with the fixture's files (or a folder's); prints its path
  local dir=$work/$1 from=$here/fixtures/$2
  [[ $2 == */* ]] && from=$2
  mkdir -p "$dir"
  cp "$from"/* "$dir"/
  rm -f "$dir/kx52.exe"
  echo "$dir"
}

start() {  # FIXTURE: kx52.exe in a fresh copy; sets dir, pid, wid
  dir=$(fresh "$case_name" "$1")
  cp "$exe" "$dir/"
  (cd "$dir" && exec "$KX52_WINE" ./kx52.exe) &
  pid=$!
  inspect layout "$title" >/dev/null || fail "the window did not appear"
  wid=$(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null)
}

key() {  # KEY: a real key press to the dialog
  local try
  for try in 1 2 3 4 5 6 7 8 9 10; do
    [[ -n $wid ]] && xdotool windowfocus --sync "$wid" 2>/dev/null && break
    sleep 0.2
  done
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

finish() {  # waits for kx52.exe to end (60 s at most)
  (sleep 60 && kill "$pid" 2>/dev/null) &
  local watchdog=$!
  wait "$pid"
  local rc=$?
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  [[ $rc == 0 ]] || fail "exit code $rc, expected 0"
}

preview_window() {  # the visible preview's X window, waiting up to 5 s
  local try p
  for try in $(seq 25); do
    p=$(xdotool search --onlyvisible --limit 1 --name "^$ptitle\$" 2>/dev/null)
    [[ -n $p ]] && { echo "$p"; return 0; }
    sleep 0.2
  done
  return 1
}

preview_gone() {  # true once no preview is mapped, waiting up to 5 s (Wine unmaps lazily)
  local try
  for try in $(seq 25); do
    xdotool search --onlyvisible --name "^$ptitle\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

shot() {  # FILE: the preview window's pixels
  sleep 0.3
  import -window "$pwid" "$1"
}

count_colour() {  # FILE COLOUR: the number of pixels of exactly that colour
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

windows_titled() {  # how many visible windows carry the dialog's title (a message box does too)
  xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l
}

# --- F2 opens it beside the dialog; an end kind changes it; a bad distance ---
case_name=preview
echo "== $case_name"
start cp932-arrows-centred
key F2
pwid=$(preview_window) || fail "F2 did not open the preview"
if [[ -n ${pwid:-} ]]; then
  [[ $(inspect focus "$title") == ComboBox1 ]] || fail "the focus left the dialog's first control"
  key F2
  preview_gone || fail "F2 did not close the preview"
  key F2
  pwid=$(preview_window) || fail "F2 did not open the preview again"
  # Wine configures a window's X window after it has shown it, and the preview
  # follows every move of the dialog: wait until neither moves any more.
  last=
  for _ in $(seq 30); do
    eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/D_/')"
    eval "$(xdotool getwindowgeometry --shell "$pwid" | sed 's/^/P_/')"
    now="$D_X $D_Y $D_WIDTH $D_HEIGHT $P_X $P_Y $P_WIDTH $P_HEIGHT"
    [[ $now == "$last" ]] && break
    last=$now
    sleep 0.2
  done
  # Beside the dialog: on the right when the 1024-pixel screen has room there,
  # else on the left when that has room, else inside the screen. The X window
  # of the dialog leaves out its 3-pixel frame, which the preview is placed
  # beside.
  if (( D_X + D_WIDTH + P_WIDTH <= 1024 )); then
    (( P_X >= D_X + D_WIDTH - 2 && P_X <= D_X + D_WIDTH + 4 )) || fail "not right of the dialog ($P_X vs $D_X+$D_WIDTH, $P_WIDTH x $P_HEIGHT at $P_Y, dialog $D_WIDTH x $D_HEIGHT at $D_Y)"
  elif (( D_X - P_WIDTH >= 0 )); then
    (( P_X + P_WIDTH >= D_X - 2 && P_X + P_WIDTH <= D_X + 2 )) || fail "not left of the dialog ($P_X+$P_WIDTH vs $D_X)"
  else
    (( P_X >= 0 && P_X + P_WIDTH <= 1024 )) || fail "the preview leaves the screen ($P_X+$P_WIDTH)"
    # Which side it then takes is not checked: Wine has placed it on either.
  fi
  left=$(( D_X < P_X ? D_X : P_X )); top=$(( D_Y < P_Y ? D_Y : P_Y ))
  right=$(( P_X + P_WIDTH > D_X + D_WIDTH ? P_X + P_WIDTH : D_X + D_WIDTH ))
  bottom=$(( P_Y + P_HEIGHT > D_Y + D_HEIGHT ? P_Y + P_HEIGHT : D_Y + D_HEIGHT ))
  sleep 0.5
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$screenshot"
  shot "$work/before.png"
  [[ $(count_colour "$work/before.png" '#0040C0') -gt 0 ]] || fail "no new record drawn in the preview"
  key Down  # the start end: line arrow -> triangle marker
  shot "$work/after.png"
  diff_pixels=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  [[ ${diff_pixels%% *} != 0 ]] || fail "changing the start end left the preview's pixels unchanged"
  key Up
  # Tab to Edit5 (measured point to extension line) and type a negative distance.
  for _ in $(seq 17); do key Tab; done
  [[ $(inspect focus "$title") == Edit5 ]] || fail "Tab did not reach Edit5"
  key minus
  key 1
  shot "$work/invalid.png"
  [[ $(count_colour "$work/invalid.png" '#0040C0') == 0 ]] || fail "an invalid distance still shows a drawing"
  [[ $(count_colour "$work/invalid.png" '#FFFFFF') -lt $(identify -format '%[fx:w*h]' "$work/invalid.png") ]] ||
    fail "an invalid distance shows nothing"
  [[ $(windows_titled) == 1 ]] || fail "a message box opened while typing"
  [[ $(inspect focus "$title") == Edit5 ]] || fail "the focus moved while typing"
fi
key Escape
finish
for f in JWC_TEMP.TXT g513.dat; do
  cmp -s "$dir/$f" "$here/fixtures/cp932-arrows-centred/$f" || fail "Cancel with the preview open changed $f"
done

# --- OK after previewing writes what the headless runner writes -------------
case_name=preview-ok
echo "== $case_name"
ref=$(fresh "$case_name-batch" cp932-arrows-centred)
"$batch" "$ref" 2>/dev/null || fail "kx52-batch failed"
start cp932-arrows-centred
key F2
pwid=$(preview_window) || fail "F2 did not open the preview"
key Down
key Up
key F2
key F2
key Return
finish
cmp -s "$dir/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" || fail "OK after previewing: JWC_TEMP.TXT differs from kx52-batch's"
# The settings as kx52-batch writes them, then the preview's own lines: open, default size.
cmp -s <(head -n 34 "$dir/g513.dat") "$ref/g513.dat" || fail "OK after previewing: g513.dat lines 1-34 differ"
[[ $(tail -n +35 "$dir/g513.dat" | tr -d '\r' | paste -sd,) == "1,0,0" ]] || fail "g513.dat: the preview's lines are not 1,0,0"

# --- Open last time: it opens with the dialog --------------------------------
case_name=preview-restored
echo "== $case_name"
cp "$work/preview-ok/g513.dat" "$work/saved-open.dat"
start cp932-arrows-centred
cp "$work/saved-open.dat" "$dir/g513.dat"  # too late for this run: start again
key Escape
finish
(cd "$dir" && exec "$KX52_WINE" ./kx52.exe) &
pid=$!
inspect layout "$title" >/dev/null || fail "the window did not appear"
wid=$(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null)
pwid=$(preview_window) || fail "the preview did not open with the dialog"
[[ $(inspect focus "$title") == ComboBox1 ]] || fail "the focus is not in the dialog"
key F2
preview_gone || fail "F2 did not close the preview"
key Return
finish
[[ $(tail -n +35 "$dir/g513.dat" | tr -d '\r' | paste -sd,) == "" ]] || fail "closed at the default size: lines beyond 34 written"

if ((failures)); then
  echo "preview: $failures failure(s)"
  exit 1
fi
echo "preview: all passed"
