#!/usr/bin/env bash
# docs/exchange-file.md shows a JWC_TEMP.TXT written by hand, a g513.dat and the answer the tool
# writes for them. Runs kx52-batch on the two files taken from the page and compares the answer
# byte for byte with the page's: UTF-8 with a byte-order mark in and out, CR LF after every
# record in the answer.
#
#   check-exchange-example.sh ROOT KX52_BATCH
set -euo pipefail
root=$1
batch=$2
page=$root/docs/exchange-file.md
work=$(mktemp -d "${TMPDIR:-/tmp}/kx52-exchange-example.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The fenced block after the marker "<!-- example: NAME -->".
block() {
  awk -v name="$1" '
    $0 == "<!-- example: " name " -->" { wanted = 1; next }
    wanted && /^```/ { if (inside) exit; inside = 1; next }
    inside' "$page"
}

mkdir "$work/dir"
for name in JWC_TEMP.TXT g513.dat answer; do
  if [[ -z $(block "$name") ]]; then
    echo "docs/exchange-file.md: no block marked <!-- example: $name -->" >&2
    exit 1
  fi
done
{ printf '\xEF\xBB\xBF'; block JWC_TEMP.TXT; } >"$work/dir/JWC_TEMP.TXT"
block g513.dat >"$work/dir/g513.dat"
{ printf '\xEF\xBB\xBF'; block answer | sed 's/$/\r/'; } >"$work/expected"

rc=0
"$batch" "$work/dir" 2>"$work/err" || rc=$?
if [[ $rc -ne 0 ]]; then
  echo "docs/exchange-file.md: kx52-batch ended with exit code $rc, the page says 0:" >&2
  cat "$work/err" >&2
  exit 1
fi
if ! cmp -s "$work/expected" "$work/dir/JWC_TEMP.TXT"; then
  echo "docs/exchange-file.md: the answer differs from the page's (< page, > kx52-batch):" >&2
  diff <(tr -d '\r' <"$work/expected") <(tr -d '\r' <"$work/dir/JWC_TEMP.TXT") >&2 || true
  cmp "$work/expected" "$work/dir/JWC_TEMP.TXT" >&2 || true
  exit 1
fi
echo "docs/exchange-file.md: the worked example gives the answer the page shows"
