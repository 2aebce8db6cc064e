#!/usr/bin/env bash
# Wall time of kx52-batch, the whole job of the tool without a window:
#   1. a typical exchange file: the picked line and a few hundred other entities;
#   2. a 1,000,000-entity file, against the read of the same file alone
#      (exchange_bench read), which should take at least 1/1.2 of it.
#
#   bench/batch-timing.sh [BUILD_DIR]    (default: build/linux, built with KX52_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/linux}
batch=$build/kx52-batch
gen=$build/bench/exchange_bench
for exe in "$batch" "$gen"; do
  [[ -x "$exe" ]] || { echo "batch-timing: $exe is missing (build kx52-batch and exchange_bench)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kx52-batch-timing.XXXXXX")
trap 'rm -rf "$work"' EXIT

# An exchange file whose first line is a picked extension line, followed by
# the generator's entities (its own "hq" line dropped), in CP932.
make_input() {
  local entities=$1 dir=$2
  mkdir -p "$dir"
  "$gen" generate "$work/body.txt" "$entities"
  {
    printf 'hq\r\nhk 0\r\nhs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n'
    printf 'hcw 2 2.5 3 4 5 6 7 8 9 10\r\nhch 2 2.5 3 4 5 6 7 8 9 10\r\n'
    printf 'hcd 0 0 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\r\nhcc 1 1 1 2 2 2 2 2 2 2\r\n'
    printf 'lg0\r\nly0\r\nlc2\r\nlt1\r\ncn3\r\n'
    printf 'hp2 6400 -1000\r\nhp3 3000 5000\r\nhp4 3200 4000\r\n'
    printf 'ly1\r\nlc3\r\nz3\r\n0 -1000 0 3000\r\n'
    tail -n +2 "$work/body.txt"
  } > "$dir/input.txt"
  cp "$root/tests/data/app/centred-utf8/in/g513.dat" "$dir/g513.dat"
}

make_input 400 "$work/typical"
make_input 1000000 "$work/large"

python3 - "$batch" "$gen" "$work" <<'PY'
import os, shutil, statistics, subprocess, sys, time
batch, gen, work = sys.argv[1:4]

def timed(cmd, prepare=None, runs=5):
    times = []
    for _ in range(runs):
        if prepare:
            prepare()
        t0 = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - t0)
    return min(times), statistics.median(times)

def fresh(folder):
    # The copy's dirty pages are flushed before the clock starts: the tool's
    # own fsync would otherwise wait for them.
    def prepare():
        shutil.copyfile(f"{folder}/input.txt", f"{folder}/JWC_TEMP.TXT")
        os.sync()
    return prepare

lo, med = timed([batch, f"{work}/typical"], fresh(f"{work}/typical"), runs=30)
print(f"typical (picked line + 400 entities): kx52-batch min {lo*1000:.2f} ms, median {med*1000:.2f} ms")

fresh(f"{work}/large")()
rlo, rmed = timed([gen, "read", f"{work}/large/JWC_TEMP.TXT"])
blo, bmed = timed([batch, f"{work}/large"], fresh(f"{work}/large"))
print(f"1,000,000 entities: read alone min {rlo:.3f} s (median {rmed:.3f} s), "
      f"kx52-batch min {blo:.3f} s (median {bmed:.3f} s), ratio {blo/rlo:.2f} (limit 1.2)")
PY
