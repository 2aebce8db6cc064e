#!/usr/bin/env bash
# The README's pictures of kx52.exe as on a desk: real runs of the win64
# build in Wine's own virtual desktop, which draws every window's caption
# with its close box (the window tests run on a bare X server, where no
# window has one).
#
#   tests/wine/pictures.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds kx52.exe and kx52-winprobe.exe. Writes into OUT_DIR:
#   dialog.png          the dialog alone
#   preview.png         the dialog and its preview (F2) after the value text
#                       was dragged past the end extension line
#   preview-drag.png    the preview at the three stages of that drag:
#                       grabbed, dragged, dropped
#   dialog-144dpi.png   the dialog at 144 DPI (150 %)
# Each run starts kx52.exe on a fresh copy of tests/wine/fixtures/
# cp932-arrows-centred (the fixture of drag.sh) and ends with Escape, which
# writes nothing. Needs the packages of scripts/setup and the ja_JP.UTF-8
# locale; starts an Xvfb of its own. The prefixes build/wineprefix-pictures
# and build/wineprefix-pictures-144dpi are made once (scripts/wine-env, then
# the desktop and the DPI below). Exits non-zero when a picture could not be
# made; prints its elapsed time.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fixture=$root/tests/wine/fixtures/cp932-arrows-centred
build=$(cd "${1:?usage: tests/wine/pictures.sh BUILD_DIR OUT_DIR}" && pwd)
mkdir -p "${2:?usage: tests/wine/pictures.sh BUILD_DIR OUT_DIR}"
out=$(cd "$2" && pwd)
started=$(date +%s)

# Without the Japanese locale Wine silently runs with code page 1252.
locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$' ||
  { echo "pictures: the locale ja_JP.UTF-8 is missing (scripts/setup registers it)" >&2; exit 1; }

title='kx52－追加寸法線Ｂ'
ptitle='プレビュー'
# A small desk, where the preview beside the dialog gets its full 640 x 520:
# the drag below stays in its first view and ends where the text snaps, the
# same pixels on every run.
desktop=1280x800
work=$build/wine-pictures
rm -rf "$work"
mkdir -p "$work"

# die MESSAGE: ends the run (inside a prefix's subshell: its programs too).
die() {
  echo "pictures: $*" >&2
  [[ -n ${KX52_WINESERVER:-} ]] && "$KX52_WINESERVER" -k 2>/dev/null
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to a file.
Xvfb -displayfd 5 -screen 0 "${desktop}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; die "Xvfb did not start"; }
export DISPLAY=:$(head -n 1 "$work/display")

# use_prefix NAME DPI: the Japanese prefix of scripts/wine-env in build/NAME,
# every program of it in the virtual desktop "Default", at DPI.
use_prefix() {
  export KX52_WINEPREFIX=$root/build/$1
  . "$root/scripts/wine-env" || exit 1
  local ready=$WINEPREFIX/.kx52-pictures-$2-$desktop
  [[ -f $ready ]] && return 0
  set_value() { DISPLAY= "$KX52_WINE" reg add "$@" /f >/dev/null 2>&1 || die "could not set $1 $3 in $WINEPREFIX"; }
  set_value 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2"
  set_value 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$2"
  set_value 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
  set_value 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$desktop"
  "$KX52_WINESERVER" -w
  touch "$ready"
}

inspect() { "$KX52_WINE" "$build/kx52-winprobe.exe" "$@"; }

# start CASE: kx52.exe on a fresh copy of the fixture, its window shown in
# the virtual desktop; sets pid and desk (the desktop's X window).
start() {
  "$KX52_WINESERVER" -k 2>/dev/null
  "$KX52_WINESERVER" -w 2>/dev/null
  local dir=$work/$1
  mkdir -p "$dir"
  cp "$fixture"/* "$build/kx52.exe" "$dir"/
  (cd "$dir" && exec "$KX52_WINE" ./kx52.exe) &
  pid=$!
  # The probe returns once the window is visible.
  inspect layout "$title" >"$work/$1.layout" || die "the window did not appear ($1)"
  desk=$(xdotool search --limit 1 --name '^Default - Wine desktop$' 2>/dev/null)
  [[ -n $desk ]] || die "no virtual desktop ($1)"
  sleep 1  # the first paint
}

# In the desktop the probe's screen coordinates are the desktop's own: the
# pointer moves relative to the desktop's X window, the screenshots crop it.
at() { xdotool mousemove --window "$desk" "$1" "$2"; }
grab() { at "$1" "$2"; sleep 0.2; xdotool mousedown 1; sleep 0.2; }
move() { at "$1" "$2"; sleep 0.3; }
release() { xdotool mouseup 1; sleep 0.5; }

# x_rect ID: "LEFT TOP WIDTH HEIGHT" of an X window on the screen. Not
# xdotool's: it counts the offset of a window inside another twice.
x_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# rect_of TITLE: the visible window TITLE in the desktop (Wine gives each
# window an X window inside the desktop's) as rect=(LEFT TOP WIDTH HEIGHT).
rect_of() {
  local id desk_x desk_y
  id=$(xdotool search --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null)
  [[ -n $id ]] || die "no window $1 in the desktop"
  read -ra rect <<<"$(x_rect "$id")"
  read -r desk_x desk_y _ <<<"$(x_rect "$desk")"
  rect[0]=$((rect[0] - desk_x)) rect[1]=$((rect[1] - desk_y))
}

# shot PNG LEFT TOP WIDTH HEIGHT: that part of the desktop.
shot() { import -window "$desk" -crop "$4x$5+$2+$3" +repage "$1" || die "no screenshot $1"; }

# key KEY: a key for the dialog. With the pointer over the dialog's caption
# the key reaches the window that has the focus inside the desktop.
key() {
  rect_of "$title"
  at $((rect[0] + rect[2] / 2)) $((rect[1] + 8))
  xdotool windowfocus --sync "$desk" key --clearmodifiers "$1"
}

# close: Escape, which writes nothing; the program must end.
close() {
  key Escape
  (sleep 30 && kill "$pid" 2>/dev/null) &
  local watchdog=$!
  wait "$pid" || die "kx52.exe did not end after Escape"
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  local file
  for file in JWC_TEMP.TXT g513.dat; do
    cmp -s "$fixture/$file" "$work/$case/$file" || die "$file changed ($case)"
  done
  "$KX52_WINESERVER" -k 2>/dev/null
  "$KX52_WINESERVER" -w 2>/dev/null
}

# --- 96 DPI: the dialog, then the drag in its preview ------------------------
(
  use_prefix wineprefix-pictures 96
  case=dialog
  start "$case"
  rect_of "$title"
  read -r l t w h <<<"${rect[*]}"
  shot "$out/dialog.png" "$l" "$t" "$w" "$h"

  key F2
  # The probe waits until the preview is shown.
  [[ $(inspect textbox | wc -w) == 11 ]] || die "F2 did not open the preview"
  sleep 0.5
  rect_of "$ptitle"
  read -r pl pt pw ph <<<"${rect[*]}"
  read -r tx ty <<<"$(inspect pixel text)"
  read -r sx _ <<<"$(inspect pixel start)"
  read -r ex _ <<<"$(inspect pixel end)"
  [[ -n ${ex:-} ]] || die "the preview reports no dimension line"
  before=$(inspect point 4)
  # Grabbed; dragged half way to the end extension line; dropped 40 pixels
  # past it, away from the start line (as drag.sh does), where it snaps to
  # just outside the line.
  grab "$tx" "$ty"
  shot "$work/step1.png" "$pl" "$pt" "$pw" "$ph"
  move $(((tx + ex) / 2)) "$ty"
  shot "$work/step2.png" "$pl" "$pt" "$pw" "$ph"
  move $((ex + (ex < sx ? -40 : 40))) "$ty"
  release
  shot "$work/step3.png" "$pl" "$pt" "$pw" "$ph"
  [[ $(inspect point 4) != "$before" ]] || die "the drag did not move the value text"
  montage "$work/step1.png" "$work/step2.png" "$work/step3.png" -tile 3x1 -geometry +4+0 \
    "$out/preview-drag.png" || die "no picture of the three stages"

  # The dialog and the preview together.
  left=$((l < pl ? l : pl)) top=$((t < pt ? t : pt))
  right=$((l + w > pl + pw ? l + w : pl + pw)) bottom=$((t + h > pt + ph ? t + h : pt + ph))
  shot "$out/preview.png" "$left" "$top" $((right - left)) $((bottom - top))
  close
) || exit 1

# --- 144 DPI: the dialog alone, in a prefix of its own ----------------------
(
  use_prefix wineprefix-pictures-144dpi 144
  case=dialog-144dpi
  start "$case"
  rect_of "$title"
  read -r l t w h <<<"${rect[*]}"
  shot "$out/dialog-144dpi.png" "$l" "$t" "$w" "$h"
  close
) || exit 1

echo "pictures: dialog.png preview.png preview-drag.png dialog-144dpi.png in $out ($(($(date +%s) - started)) s)"
