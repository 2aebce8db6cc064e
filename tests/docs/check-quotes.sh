#!/usr/bin/env bash
# docs/install.md shows the batch file that the package ships; the two must not drift apart.
set -euo pipefail
root=$1
shipped=$(iconv -f CP932 -t UTF-8 "$root/dist/kx52.bat" | tr -d '\r' | sed '1s/^\xEF\xBB\xBF//')
quoted=$(awk '/^```$/ { if (inside) exit; next } /^REM 追加寸法線/ { inside = 1 } inside' "$root/docs/install.md")
if [[ "$shipped" != "$quoted" ]]; then
  echo "docs/install.md quotes a batch file that differs from dist/kx52.bat:" >&2
  diff <(printf '%s\n' "$shipped") <(printf '%s\n' "$quoted") >&2 || true
  exit 1
fi
echo "docs/install.md quotes dist/kx52.bat as shipped"
