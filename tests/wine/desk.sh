#!/usr/bin/env bash
# kx52.exe on other desks, under Wine: a prefix at 144 DPI (a 150 % laptop),
# first with "." as the decimal separator, then with the regional settings of
# German, French, ... desks ("," as the decimal and "." as the thousands
# separator).
#
#   tests/wine/desk.sh BUILD_DIR KX52_BATCH SCREENSHOT_PNG
#
# WINEPREFIX is that prefix (scripts/wine-tests makes it; this script sets
# its separators); otherwise as e2e.sh.
#   - the layout of every control is tests/wine/layout-expected.txt scaled by
#     1.5, within 1 pixel per edge, with the same classes, styles and texts;
#   - a screenshot (SCREENSHOT_PNG) with the panels' colours and bevels at
#     their scaled places;
#   - the preview's first view shows the value text at least 21 pixels
#     high (14 at 96 DPI), inside its drawing area, and so do the view after
#     a drop past the lower end of the extension lines and F7;
#   - OK writes what kx52-batch writes on a "." desk, but for the value text,
#     which shows the desk's separators: every number of the records and of
#     the settings file is written with ".".
# Exits non-zero when a check fails.
set -uo pipefail

. "$(dirname "$0")/e2e-lib.sh" "$1" "$2" "$3" wine-desk

# separators DECIMAL THOUSANDS: the user's number format of the prefix, read
# by every program started afterwards.
separators() {
  local key='HKCU\Control Panel\International'
  DISPLAY= "$KX52_WINE" reg add "$key" /v sDecimal /t REG_SZ /d "$1" /f >/dev/null 2>&1 &&
    DISPLAY= "$KX52_WINE" reg add "$key" /v sThousand /t REG_SZ /d "$2" /f >/dev/null 2>&1 ||
    fail "could not set the separators $1 $2"
  # The prefix's processes, started here without a display, must be gone
  # before the window starts, or it would open where no display shows it.
  "$KX52_WINESERVER" -w
}

# swap_value_text FILE: FILE with "," and "." (and their full-width forms)
# swapped in the text of each text record, everything else as it is.
swap_value_text() {
  sed -E '/^cs /{h; s/^[^"]*"//; y/,.，．/.,．，/; x; s/^([^"]*").*$/\1/; G; s/\n//}' "$1"
}

# --- 144 DPI: the layout of the design scaled by 1.5 -------------------------
case_name=layout-144dpi
echo "== $case_name"
separators . ,
start invalid-first-run
inspect layout "$title" >"$work/layout.txt"
if ! awk -v scale=1.5 -f "$here/scaled-layout.awk" "$here/layout-expected.txt" \
    <(head -n -1 "$work/layout.txt") >"$work/layout.diff"; then
  fail "layout differs from tests/wine/layout-expected.txt x 1.5:"
  cat "$work/layout.diff"
fi
check_position 50,50
key Escape
finish
untouched invalid-first-run

case_name=preview-144dpi
echo "== $case_name"
start cp932-arrows-centred
open_preview
pause 1
in_sight 21 "first view at 144 DPI"
check_drop_below 21
key Escape
finish
untouched cp932-arrows-centred

case_name=screenshot-144dpi
echo "== $case_name"
screenshot invalid-first-run "$shot" "$work/layout.txt" 900x740

# --- "," as the decimal separator: the same files but for the value text ------
case_name=comma-locale
echo "== $case_name"
separators , .
reference utf8-markers-left
[[ $ref_rc == 0 ]] || fail "kx52-batch exit code $ref_rc"
start utf8-markers-left
key Return
finish
cmp -s <(swap_value_text "$dir/JWC_TEMP.TXT") "$ref/JWC_TEMP.TXT" ||
  fail "JWC_TEMP.TXT differs from the \".\" run by more than the value text's separators:" \
    "$(diff <(swap_value_text "$dir/JWC_TEMP.TXT") "$ref/JWC_TEMP.TXT" | head -n 6)"
same g513.dat "$dir" "$ref"

if ((failures)); then
  echo "desk: $failures check(s) failed"
  exit 1
fi
echo "desk: all checks passed"
