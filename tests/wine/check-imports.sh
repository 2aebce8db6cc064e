#!/usr/bin/env bash
# check-imports.sh EXE FORMAT
#
# EXE must be a Windows GUI program of object format FORMAT (pei-i386 for the
# shipped 32-bit build, pei-x86-64) that imports nothing but DLLs every
# Windows system has: statically linked, it runs from any folder beside the
# host without a runtime to install.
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
echo "  $(basename "$exe") ($format): imports" $dlls
exit $status
