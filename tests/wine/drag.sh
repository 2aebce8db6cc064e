#!/usr/bin/env bash
# Placing by hand in the live preview of the real kx52.exe under Wine.
#
#   tests/wine/drag.sh BUILD_DIR KX52_BATCH SCREENSHOT_PNG
#   tests/wine/drag.sh BUILD_DIR RECORD_DIR -
#   tests/wine/drag.sh --replay RECORD_DIR KX52_BATCH
#
# Same set-up as tests/wine/preview.sh (scripts/wine-env sourced, DISPLAY an
# Xvfb without a window manager). The preview says where its points stand
# and where the value text and the dimension line are on screen through
# kx52-winprobe (window/PreviewProbe.h). Checks:
#   - dragging the value text from the centre past the end extension line
#     (the one the first view shows beside it) and pressing OK writes what
#     `kx52-batch --text-at X,Y` writes for the point the preview reports,
#     with the text standing outside; the focus stays in the dialog
#     throughout; a screenshot after the drag goes to SCREENSHOT_PNG;
#   - a drag back to a few pixels from the centre snaps to the exact
#     midpoint of the extension lines; so does the text taken hold of
#     outside the end line, off its centre, and dragged back inside, the
#     text staying under the pointer where it was taken hold of;
#   - dragging the dimension line writes what --line-at writes;
#   - a click on the text makes the arrow keys move it (the focus staying
#     in the dialog): one Right moves point 4 by one pixel of the view, and
#     OK writes what --text-at writes for it; Tab selects the line, Escape
#     gives the keys back to the dialog without closing it;
#   - the pointer held in the edge band for seconds during a drag: the view
#     scrolls, but the pointer and the text end within one drawing-area
#     width of where the dimension attached at the press;
#   - F5 and F6 from the dialog put the text and the line back;
#   - Escape during a drag, and Cancel after a drag, leave both files
#     byte-identical;
#   - the value text's box as the preview reports it: at least 14 pixels
#     high and inside the drawing area in the first view, after a drop past
#     the lower end of the extension lines (the view pans to it) and after
#     F7; a second F7 shows the whole drawing. The three stages of the first
#     drag go to SCREENSHOT_PNG with "-steps" before ".png".
#
# Where no Linux runner is at hand (the 32-bit guest of scripts/check-win32),
# the second form runs the same cases without one: RECORD_DIR/plain holds
# the runner's plain run of the fixture, made beforehand, and each OK leaves
# its two files and the runner's arguments in RECORD_DIR/CASE; no
# screenshots. The third form then runs the runner on those arguments and
# compares, as the first form does at once. KX52_PAUSE_FACTOR stretches the
# pauses between the pointer's steps (an emulated machine is far slower).
set -uo pipefail
fixture=cp932-arrows-centred
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)

# same_as_batch DIR OPTION POINT KX52_BATCH SCRATCH: the files an OK left in
# DIR are what the runner writes with OPTION POINT (g513.dat up to the
# preview's own lines); prints what differs.
same_as_batch() {
  local ref=$5
  rm -rf "$ref" && mkdir -p "$ref" && cp "$fixtures/$fixture"/* "$ref"/
  "$4" "$2" "$3" "$ref" 2>/dev/null || { echo "kx52-batch $2 $3 failed"; return 1; }
  cmp -s "$1/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" ||
    { echo "OK after the drag: JWC_TEMP.TXT differs from kx52-batch $2 $3"; return 1; }
  cmp -s <(head -n 34 "$1/g513.dat") "$ref/g513.dat" ||
    { echo "OK after the drag: g513.dat lines 1-34 differ from kx52-batch $2 $3"; return 1; }
}

if [[ $1 == --replay ]]; then
  replayed=0 differed=0
  for args in "$2"/*/args; do
    [[ -f $args ]] || continue
    case_dir=$(dirname "$args")
    read -r option point <"$args"
    replayed=$((replayed + 1))
    if ! why=$(same_as_batch "$case_dir" "$option" "$point" "$3" "$case_dir.batch"); then
      echo "  FAIL [$(basename "$case_dir")]: $why"
      differed=$((differed + 1))
    fi
  done
  echo "drag replayed: $replayed OKs, $differed differed"
  ((replayed > 0 && differed == 0))
  exit
fi

record=
if [[ -d $2 ]]; then
  record=$(cd "$2" && pwd)
  [[ -f $record/plain/JWC_TEMP.TXT ]] || { echo "drag: no plain run in $record/plain" >&2; exit 2; }
fi
. "$(dirname "$0")/e2e-lib.sh" "$1" "$2" "$3" wine-drag

# start_previewed [whole]: kx52.exe on a fresh copy of the fixture (start of
# e2e-lib.sh), then the preview (F2). With "whole", F7 then shows the whole
# drawing, where both ends of the dimension line are in sight.
start_previewed() {
  start "$fixture"
  open_preview || return 0
  [[ ${1:-} == whole ]] || return 0
  key F7
  pause 0.3
}

pixel() { inspect pixel "$1"; }  # text|start|end: "X Y" on the screen

# shot_preview FILE: the preview window alone.
shot_preview() { [[ $shot == - ]] || import -window "$pwid" "$1" 2>/dev/null; }

focus_stays() {
  [[ $(inspect focus "$title") == ComboBox1 ]] || fail "the focus left the dialog's first control ($1)"
}

# Where the value text (tx, ty) and the dimension line's ends (sx, sy; ex, ey)
# are on the screen now, and one place on the line a quarter of the way from
# its start, away from the text (lx, ly).
where() {
  read -r tx ty <<<"$(pixel text)"
  read -r sx sy <<<"$(pixel start)"
  read -r ex ey <<<"$(pixel end)"
  [[ -n ${tx:-} && -n ${sx:-} ]] || fail "the preview reports no text or dimension line"
  lx=$(( sx + (ex - sx) / 4 )); ly=$(( sy + (ey - sy) / 4 ))
}

# ok_as_batch OPTION: OK, then both files are what kx52-batch OPTION $point
# writes (or, recording, they are kept with the arguments to compare later);
# sets plain to the runner's plain run of the fixture.
ok_as_batch() {
  key Return
  finish
  if [[ -n $record ]]; then
    mkdir -p "$record/$case_name"
    cp "$dir/JWC_TEMP.TXT" "$dir/g513.dat" "$record/$case_name/"
    echo "$1 $point" >"$record/$case_name/args"
    plain=$record/plain
    return
  fi
  local why
  why=$(same_as_batch "$dir" "$1" "$point" "$batch" "$work/$case_name-batch") || fail "$why"
  plain=$(fresh "$case_name-plain" "$fixture")
  "$batch" "$plain" 2>/dev/null
}

# The value text's record (kind "ch" or "cs"): its start point.
text_record() { tr -d '\r' <"$1/JWC_TEMP.TXT" | grep -a '^c[hs] ' | head -n 1; }

# centred_on_5000: the text record OK wrote in $dir stands centred between
# the extension lines to the last digit the file holds. The picked line
# stands at x = 0 and point 2 at x = 10000, so the centre is 5000; half the
# text's width comes from the host's own point 4, which is on the centre line.
centred_on_5000() {
  awk -v snapped="$(text_record "$dir")" -v host="$(text_record "$plain")" 'BEGIN {
    split(snapped, s, " "); split(host, h, " ")
    centre = s[2] + (5000 - h[2]); d = centre - 5000; if (d < 0) d = -d
    exit !(d < 1e-9) }' || fail "snapped: $(text_record "$dir") is not centred on x = 5000"
}

# --- The value text past the start extension line, then OK ------------------
case_name=drag-text-outside
echo "== $case_name"
start_previewed
in_sight 14 "first view"
where
shot_preview "$work/step1.png"
# Outwards from the end line, which the first view shows beside the text:
# away from the start line, 40 pixels beyond it. The first view leaves room
# there, out of the edge band (12 pixels), so the drop does not scroll.
dir_x=$(( ex < sx ? -1 : 1 ))
read -r _ _ _ _ _ al _ ar _ _ _ <<<"$(inspect textbox)"
drop=$(( ex + dir_x * 40 ))
(( drop > ${al:-0} + 12 && drop < ${ar:-0} - 12 )) ||
  fail "the first view leaves no room outside the end line (drop at $drop, drawing area $al-$ar)"
grab "$tx" "$ty"
move $(( (tx + ex) / 2 )) "$ty"
focus_stays "during the drag"
move $(( ex + dir_x * 40 )) "$ty"
shot_preview "$work/step2.png"
release
focus_stays "after the drag"
in_sight 14 "dropped outside"
shot_preview "$work/step3.png"
[[ $shot == - ]] || montage "$work/step1.png" "$work/step2.png" "$work/step3.png" -tile 3x1 -geometry +4+0 \
  "${shot%.png}-steps.png" 2>/dev/null || fail "no picture of the three steps"
point=$(inspect point 4)
[[ $point != 5000,4200 && -n $point ]] || fail "the drag did not move point 4 ($point)"
eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/D_/')"
eval "$(xdotool getwindowgeometry --shell "$pwid" | sed 's/^/P_/')"
left=$(( D_X < P_X ? D_X : P_X )); top=$(( D_Y < P_Y ? D_Y : P_Y ))
right=$(( P_X + P_WIDTH > D_X + D_WIDTH ? P_X + P_WIDTH : D_X + D_WIDTH ))
bottom=$(( P_Y + P_HEIGHT > D_Y + D_HEIGHT ? P_Y + P_HEIGHT : D_Y + D_HEIGHT ))
[[ $shot == - ]] || import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$shot"
ok_as_batch --text-at
# Outside: the text begins at the dragged point, beyond the end line at
# x = 10000, so its record starts farther out than the dimension line does.
[[ $(text_record "$dir") != "$(text_record "$plain")" ]] || fail "the text record did not move"
awk -v rec="$(text_record "$dir")" 'BEGIN { split(rec, f, " "); exit !(f[2] > 10000) }' ||
  fail "the text does not stand outside the end line ($(text_record "$dir"))"

# --- Back to a few pixels from the centre: the exact midpoint ---------------
case_name=drag-text-snap-centre
echo "== $case_name"
start_previewed whole
where
grab "$tx" "$ty"
move $(( (sx + tx) / 2 )) "$ty"   # away from the centre first (past the start line would scroll the view)
move $(( (sx + ex) / 2 + 3 )) $(( ty - 5 ))
release
[[ $(inspect snap) == 1 ]] || fail "the drag did not snap to the centre"
point=$(inspect point 4)
focus_stays "after the drag"
ok_as_batch --text-at
centred_on_5000

# --- Outside, taken hold of off its centre, back to the centre --------------
case_name=drag-text-back-from-outside
echo "== $case_name"
start_previewed
where
dir_x=$(( ex < sx ? -1 : 1 ))
grab "$tx" "$ty"
move $(( (tx + ex) / 2 )) "$ty"
move $(( ex + dir_x * 40 )) "$ty"
release
where
read -r l _ r _ _ al _ ar _ _ _ <<<"$(inspect textbox)"
# A quarter of the text's width out from its centre; the midpoint of the
# extension lines is where the first view centred the text.
gx=$(( tx + dir_x * (r - l) / 4 ))
mid=$(( (sx + ex) / 2 ))
goal=$(( gx + mid + 3 - tx ))
((goal > al + 20 && goal < ar - 20)) || fail "the midpoint is out of sight ($goal, area $al-$ar)"
grab "$gx" "$ty"
# Inside, away from the centre: the text's centre stays where the pointer holds it.
half=$(( (gx + goal) / 2 ))
move "$half" "$ty"
read -r cx _ <<<"$(pixel text)"
(( ${cx:-0} - (half - gx + tx) <= 2 && (half - gx + tx) - ${cx:-0} <= 2 )) ||
  fail "the text is not under the pointer where it was taken hold of (centre $cx, expected $((half - gx + tx)))"
move "$goal" $(( ty - 5 ))
release
[[ $(inspect snap) == 1 ]] || fail "the drag back from outside did not snap to the centre"
point=$(inspect point 4)
focus_stays "after the drag back"
ok_as_batch --text-at
centred_on_5000

# --- The dimension line ------------------------------------------------------
case_name=drag-line
echo "== $case_name"
start_previewed whole
where
grab "$lx" "$ly"
move "$lx" $(( ly + 20 ))
move "$lx" $(( ly + 40 ))
release
point=$(inspect point 3)
[[ $point != 5000,4000 && -n $point ]] || fail "the drag did not move point 3 ($point)"
focus_stays "after the drag"
ok_as_batch --line-at

# --- The arrow keys after a click on the text --------------------------------
case_name=drag-arrow-key
echo "== $case_name"
start_previewed
where
grab "$tx" "$ty"
release
[[ $(inspect keys) == "1 1" ]] || fail "a click on the text did not give it the arrow keys ($(inspect keys))"
focus_stays "after the click in the preview"
before=$(inspect point 4)
key Right
pause 0.3
point=$(inspect point 4)
# One pixel of the view along x: the dimension line runs from x = 0 to 10000.
awk -v a="$before" -v b="$point" -v px=$(( ex - sx )) 'BEGIN {
  split(a, p, ","); split(b, q, ",")
  moved = (q[1] - p[1]) * px / 10000; if (moved < 0) moved = -moved
  exit !(q[2] == p[2] && moved > 0.9 && moved < 1.1) }' ||
  fail "Right did not move point 4 by one pixel ($before to $point, the line $((ex - sx)) pixels long)"
focus_stays "after the arrow key"
key Tab
pause 0.3
[[ $(inspect keys) == "1 2" ]] || fail "Tab did not select the dimension line ($(inspect keys))"
key Escape
pause 0.3
[[ $(inspect keys) == "0 2" ]] || fail "Escape did not give the keys back to the dialog ($(inspect keys))"
[[ -n $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null) ]] || fail "Escape in the preview closed the dialog"
[[ $(inspect point 4) == "$point" ]] || fail "Tab or Escape moved point 4"
focus_stays "after Tab and Escape"
ok_as_batch --text-at

# --- The pointer held in the edge band -----------------------------------------
case_name=drag-edge-hold
echo "== $case_name"
start_previewed
where
read -r _ _ _ _ _ al at ar ab _ _ <<<"$(inspect textbox)"
grab "$tx" "$ty"
move $(( (tx + ar) / 2 )) "$ty"
move $(( ar - 1 )) "$ty"
pause 5
read -r cl ct cr cb <<<"$(inspect context)"
read -r hx hy <<<"$(pixel text)"
read -r ex2 _ <<<"$(pixel end)"
read -r l _ r _ _ <<<"$(inspect textbox)"
[[ -n ${cb:-} && -n ${hy:-} ]] || fail "the preview reports no context or text during the drag"
echo "   held $(( ar - 1 )),$ty: context $cl,$ct-$cr,$cb, text at $hx,$hy, drawing area $al-$ar"
(( ex2 < ex - 10 )) || fail "the view did not scroll (the end line at $ex2, was $ex)"
# The pointer within one drawing-area width of the context, the text's
# centre within that and its own width (pixels, one of rounding).
awk -v x=$(( ar - 1 )) -v y="$ty" -v hx="$hx" -v hy="$hy" -v l="$cl" -v t="$ct" -v r="$cr" -v b="$cb" \
    -v w=$(( ar - al )) -v tw=$(( r - l )) 'function d(px, py,  dx, dy) {
    dx = px < l ? l - px : (px > r ? px - r : 0); dy = py < t ? t - py : (py > b ? py - b : 0)
    return sqrt(dx * dx + dy * dy) }
  BEGIN { exit !(d(x, y) <= w + 1 && d(hx, hy) <= w + tw + 1) }' ||
  fail "the edge scrolling carried the pointer or the text more than the drawing area's width ($(( ar - al )) px) from the context"
xdotool key Escape
pause 0.3
release
[[ $(inspect point 4) == 5000,4200 ]] || fail "Escape did not take the drag back ($(inspect point 4))"
key Escape
finish
untouched "$fixture"

# --- Past the lower end of the extension lines, F7, F7 ----------------------
case_name=drag-text-below
echo "== $case_name"
start_previewed
check_drop_below 14
key Escape
finish
untouched "$fixture"

# --- Escape during a drag, then Cancel; Cancel after a drag ------------------
case_name=drag-escape
echo "== $case_name"
start_previewed whole
where
grab "$tx" "$ty"
move "$sx" "$ty"
xdotool key Escape
pause 0.3
release
[[ $(inspect point 4) == 5000,4200 ]] || fail "Escape did not take the drag back ($(inspect point 4))"
[[ -n $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null) ]] || fail "Escape during the drag closed the dialog"
focus_stays "after Escape"
key Escape
finish
untouched "$fixture"

case_name=drag-cancel
echo "== $case_name"
start_previewed whole
where
grab "$tx" "$ty"
move "$sx" "$ty"
release
[[ $(inspect point 4) != 5000,4200 ]] || fail "the drag did not move point 4"
key F5
pause 0.3
[[ $(inspect point 4) == 5000,4200 ]] || fail "F5 did not put the text back ($(inspect point 4))"
where
grab "$lx" "$ly"
move "$lx" $(( ly + 30 ))
release
[[ $(inspect point 3) != 5000,4000 ]] || fail "the drag did not move point 3"
key F6
pause 0.3
[[ $(inspect point 3) == 5000,4000 ]] || fail "F6 did not put the line back ($(inspect point 3))"
where
grab "$tx" "$ty"
move "$sx" "$ty"
release
focus_stays "after the drags and keys"
key Escape
finish
untouched "$fixture"

if ((failures)); then
  echo "drag: $failures failure(s)"
  exit 1
fi
echo "drag: all passed"
