# Helpers of the Wine end-to-end scripts (e2e.sh, desk.sh); sourced as
#
#   . tests/wine/e2e-lib.sh BUILD_DIR KX52_BATCH SCREENSHOT_PNG WORK_NAME
#
# with BUILD_DIR the folder of kx52.exe and kx52-winprobe.exe, KX52_BATCH the
# Linux runner, and WORK_NAME the folder under BUILD_DIR that the cases start
# afresh in. The sourcing script sets `case_name` before each case.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
batch=$2
shot=$3
work=$build/$4
exe=$build/kx52.exe
inspector=$build/kx52-winprobe.exe
title='kx52－追加寸法線Ｂ'
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "  FAIL [$case_name]: $*"; failures=$((failures + 1)); }
inspect() { "$KX52_WINE" "$inspector" "$@"; }

# in_sight MIN WHAT: (the preview open) the value text at least MIN pixels high and whole inside
# the drawing area; sets rule and overview from the probe.
in_sight() {
  local l t r b h al at ar ab
  read -r l t r b h al at ar ab rule overview <<<"$(inspect textbox)"
  [[ -n ${overview:-} ]] || { fail "the preview reports no value text ($2)"; return; }
  echo "   value text $((r - l))x$((b - t)), $h px high ($2)"
  ((h >= $1)) || fail "the value text is $h pixels high, not $1 ($2)"
  ((l >= al && t >= at && r <= ar && b <= ab)) ||
    fail "the value text $l,$t-$r,$b is not inside the drawing area $al,$at-$ar,$ab ($2)"
}

# pause SECONDS: a pause between the pointer's or the keys' steps, stretched
# by KX52_PAUSE_FACTOR (an emulated machine is far slower).
pause() { sleep "$(awk -v s="$1" -v f="${KX52_PAUSE_FACTOR:-1}" 'BEGIN { print s * f }')"; }

grab() { xdotool mousemove "$1" "$2"; pause 0.2; xdotool mousedown 1; pause 0.2; }
move() { xdotool mousemove "$1" "$2"; pause 0.3; }
release() { xdotool mouseup 1; pause 0.4; }

# open_preview: (the dialog started) F2 opens the preview; sets pwid.
ptitle='プレビュー'
open_preview() {
  local try
  key F2
  pwid=
  for try in $(seq 25); do
    pwid=$(xdotool search --onlyvisible --limit 1 --name "^$ptitle\$" 2>/dev/null) && [[ -n $pwid ]] && break
    pause 0.2
  done
  [[ -n $pwid ]] || { fail "F2 did not open the preview"; return 1; }
  pause 0.5
}

# check_drop_below MIN: (the preview in its first view) the value text
# dragged past the lower end of the extension lines and dropped over the
# legend, below the drawing area: the view pans to it, MIN pixels high and
# whole inside; F7 gives the first view again, a second F7 the whole drawing.
check_drop_below() {
  local tx ty P_X P_Y P_WIDTH P_HEIGHT P_SCREEN WINDOW
  read -r tx ty <<<"$(inspect pixel text)"
  [[ -n ${ty:-} ]] || { fail "the preview reports no value text"; return; }
  eval "$(xdotool getwindowgeometry --shell "$pwid" | sed 's/^/P_/')"
  grab "$tx" "$ty"
  move "$tx" $(( ty + 60 ))
  move "$tx" $(( P_Y + P_HEIGHT - 20 ))
  release
  in_sight "$1" "dropped below the extension lines"
  key F7
  pause 0.3
  in_sight "$1" "after F7"
  ((rule == 0)) || fail "F7 did not give the first view (rule $rule)"
  key F7
  pause 0.3
  [[ $(inspect textbox | cut -d' ' -f10) == 1 ]] || fail "a second F7 did not show the whole drawing"
}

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
  # The runner names where a failing value came from ("g513.dat line 14 "0": ",
  # "default "-1" (no g513.dat): "); the window shows the dialog's message alone.
  ref_message=$(head -n 1 "$work/$case_name-batch.err" | sed -E 's/^(g513\.dat line [0-9]+|default) .*: //')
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

# finish: waits for kx52.exe to end (twice kx52-winprobe's wait, 60 s unless
# KX52_WINPROBE_WAIT_SECONDS says otherwise); checks exit code 0.
finish() {
  (sleep $((2 * ${KX52_WINPROBE_WAIT_SECONDS:-30})) && kill "$pid" 2>/dev/null) &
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

# same_settings A B X,Y: g513.dat in A is the one in B but for the window
# position (lines 1 and 2), which is X,Y.
same_settings() {
  local got
  got=$(sed -n '1,2p' "$1/g513.dat" | sed '1s/^\xef\xbb\xbf//' | tr -d '\r' | paste -sd,)
  [[ $got == "$3" ]] || fail "g513.dat holds the position $got, expected $3"
  cmp -s <(tail -n +3 "$1/g513.dat") <(tail -n +3 "$2/g513.dat") || fail "g513.dat differs: $1 $2"
}

# check_no_exchange_file: kx52.exe started alone in a folder (double-clicked):
# a box that names the file with its full path, no window, nothing written.
check_no_exchange_file() {
  dir=$work/$case_name
  mkdir -p "$dir"
  cp "$exe" "$dir/"
  (cd "$dir" && exec "$KX52_WINE" ./kx52.exe) &
  pid=$!
  local got path="Z:${dir//\//\\}\\JWC_TEMP.TXT"  # the Linux root is drive Z:
  got=$(inspect msgbox "$title")
  [[ $got == "message \""*"JWC_TEMP.TXT"*"\\n$path\\n"*"\" icon buttons=1 ok no-window not-owned" ]] ||
    fail "message box: got [$got], expected one naming $path, with no window"
  finish
  [[ $(ls -A "$dir") == kx52.exe ]] || fail "files were written: $(ls -A "$dir" | paste -sd ' ')"
}

# check_refused: Enter on a construction the tool refuses: the runner's
# message in a box with the question icon, the exchange file untouched, the
# settings saved as the runner saves them.
check_refused() {
  reference refused-no-z3
  [[ $ref_rc == 4 ]] || fail "kx52-batch exit code $ref_rc, expected 4"
  start refused-no-z3
  key Return
  check_message icon
  finish
  same JWC_TEMP.TXT "$dir" "$here/fixtures/refused-no-z3"
  same g513.dat "$dir" "$ref"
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

# screenshot FIXTURE PNG LAYOUT DESKTOP: the window as a user sees it, in
# Wine's virtual desktop (which draws the caption) of size DESKTOP (WxH),
# started on FIXTURE (a first run: the window at 50,50); LAYOUT is the
# window's layout as kx52-winprobe printed it at the same DPI. Checks the
# colours and bevels of the panels at their places scaled to that DPI, then
# closes the window with Escape and checks that nothing was written.
screenshot() {
  local fixture=$1 png=$2 layout=$3 desktop=$4
  local dir pos origin size client_size
  dir=$(fresh "$case_name" "$fixture")
  cp "$exe" "$dir/"
  client_size=$(head -n 1 "$layout" | sed 's/.* client=\([0-9]*x[0-9]*\) .*/\1/')
  read -r _ pos _ origin _ size < <(tail -n 1 "$layout")
  local frame_x=$(( ${origin%,*} - ${pos%,*} ))
  local frame_top=$(( ${origin#*,} - ${pos#*,} ))
  local width=${size%,*} height=${size#*,}
  # Client coordinates of the 96-DPI design at the window's scale.
  local client_width=${client_size%x*}
  at() { echo $(( ($1 * client_width + 255) / 510 )); }  # the first pixel of design pixel $1
  last() { echo $(( $(at $(($1 + 1))) - 1 )); }            # its last pixel
  local winexe="Z:${dir//\//\\}\\kx52.exe"  # the Linux root is drive Z:
  (cd "$dir" && exec "$KX52_WINE" explorer /desktop=kx52shot,"$desktop" "$winexe") &
  local desktop_pid=$!
  if timeout 60 xdotool search --sync --onlyvisible --limit 1 --name "^$title\$" >/dev/null 2>&1; then
    sleep 1  # let the first paint reach the screen
    import -window root -crop "${width}x${height}+50+50" +repage "$png"
    # The panels' and the help text's colours, sampled in the client area.
    pixel() { convert "$png" -format "%[pixel:p{$1,$2}]" info:; }
    client() { pixel $((frame_x + $(at "$1"))) $((frame_top + $(at "$2"))); }  # design coordinates
    local green="srgb(192,220,192)"
    [[ $(client 480 300) == "$green" ]] || fail "Panel1 colour $(client 480 300)"
    [[ $(client 400 390) == "$green" ]] || fail "Panel2 colour $(client 400 390)"
    [[ $(client 478 10) == "srgb(187,235,244)" ]] || fail "help text colour $(client 478 10)"
    # Raised bevels: light on the left and top edges, dark on the right and bottom.
    local edges light dark lc dc
    for edges in "0,200 509,200" "300,0 300,365" "0,390 509,390" "300,366 300,406"; do
      read -r light dark <<<"$edges"
      lc=$(pixel $((frame_x + $(at "${light%,*}"))) $((frame_top + $(at "${light#*,}"))))
      dc=$(pixel $((frame_x + $(last "${dark%,*}"))) $((frame_top + $(last "${dark#*,}"))))
      [[ $lc == "srgb(255,255,255)" && $dc != "$green" && $dc != "$lc" ]] ||
        fail "no raised bevel at $light / $dark: $lc / $dc"
    done
    echo "  saved $png"
  else
    fail "the window did not appear in the virtual desktop"
  fi
  # Escape reaches the dialog through the desktop window.
  local desk watchdog
  desk=$(xdotool search --limit 1 --name '^kx52shot - ' 2>/dev/null)
  [[ -n $desk ]] && xdotool windowfocus --sync "$desk" key Escape
  (sleep 30 && kill "$desktop_pid" 2>/dev/null) &
  watchdog=$!
  wait "$desktop_pid"
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  untouched "$fixture"
}
