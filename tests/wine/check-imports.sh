#!/usr/bin/env bash
# check-imports.sh EXE FORMAT
#
# EXE must be a Windows GUI program of object format FORMAT (pei-i386 for the
# shipped 32-bit build, pei-x86-64) that imports nothing but DLLs every
# Windows system has: statically linked, it runs from any folder beside the
# host without a runtime to install. Its window code calls only the Unicode
# (W) functions, and it carries its version block and a manifest that asks
# for common controls 6 and declares per-monitor (v2) DPI awareness with the
# system-aware fallback (the window scales its layout itself).
set -uo pipefail
exe=$1
format=$2
case $format in
  pei-i386) objdump=i686-w64-mingw32-objdump ;;
  *) objdump=x86_64-w64-mingw32-objdump ;;
esac
command -v "$objdump" >/dev/null || objdump=objdump

if [[ ! -f $exe ]]; then
  echo "check-imports: $exe is missing"
  exit 1
fi
info=$(LC_ALL=C "$objdump" -p "$exe") || exit 1  # untranslated, for the greps below
status=0
grep -q "file format $format\$" <<<"$info" || { echo "check-imports: $exe is not $format"; status=1; }
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$info" || { echo "check-imports: $exe is not a GUI program"; status=1; }

system='^(kernel32|user32|gdi32|comctl32|imm32|msvcrt|advapi32|shell32|ole32|oleaut32|uxtheme|comdlg32|version|ntdll)\.dll$'
dlls=$(awk '/DLL Name:/ {print $3}' <<<"$info")
for dll in $dlls; do
  if [[ ! ${dll,,} =~ $system ]]; then
    echo "check-imports: $exe imports $dll, which is not a system DLL"
    status=1
  fi
done
# Imported functions of the window DLLs whose names end in A are ANSI variants.
ansi=$(awk '/DLL Name:/ {dll = tolower($3)} NF == 3 && $1 ~ /^[0-9a-f]+$/ {print dll, $3}' <<<"$info" |
  awk '$1 ~ /^(user32|gdi32|comctl32|imm32)\.dll$/ && $2 ~ /A$/ {print $2}')
# The per-DPI functions exist from Windows 10 1607 on: they are looked up at
# run time, so that the program still starts on older Windows.
newer=$(awk 'NF == 3 && $1 ~ /^[0-9a-f]+$/ {print $3}' <<<"$info" |
  grep -E '^(GetDpiForWindow|GetDpiForSystem|AdjustWindowRectExForDpi|GetSystemMetricsForDpi|SetThreadDpiAwarenessContext)$')
if [[ -n $newer ]]; then
  echo "check-imports: $exe imports functions that older Windows lacks:" $newer
  status=1
fi
if [[ -n $ansi ]]; then
  echo "check-imports: $exe calls ANSI functions:" $ansi
  status=1
fi
LC_ALL=C grep -aq 'Microsoft.Windows.Common-Controls' "$exe" || { echo "check-imports: no common-controls 6 manifest"; status=1; }
LC_ALL=C grep -aq '<dpiAware [^>]*>true</dpiAware>' "$exe" || { echo "check-imports: no system-aware fallback (dpiAware true)"; status=1; }
LC_ALL=C grep -aq '<dpiAwareness [^>]*>PerMonitorV2, System</dpiAwareness>' "$exe" ||
  { echo "check-imports: no per-monitor v2 DPI awareness"; status=1; }
strings -el "$exe" | grep -qx 'FileDescription' || { echo "check-imports: no version block"; status=1; }
echo "  $(basename "$exe") ($format): imports" $dlls
exit $status
