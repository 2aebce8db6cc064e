# Prints scripts/coverage's per-file summary (and, when asked, the functions
# that nothing reaches) from `llvm-cov export` JSON on standard input.
#   python3 coverage-report.py REPO_ROOT LIST_FUNCTIONS(0|1)
import json
import os
import subprocess
import sys

root = os.path.realpath(sys.argv[1]) + "/"
list_functions = sys.argv[2] == "1"
product = ("platform/", "support/", "exchange/", "drawing/", "dimension/", "dialog/", "preview/", "runner/",
           "window/")


def canonical(path):
    p = os.path.normpath(path)
    return p[len(root):] if p.startswith(root) else None


data = json.load(sys.stdin)["data"][0]
files = {}
for f in data["files"]:
    name = canonical(f["filename"])
    if name and name.startswith(product):
        files.setdefault(name, f["summary"])  # every copy holds the same merged counts

kinds = ("lines", "functions", "regions", "branches")
print(f"{'file':44} " + " ".join(f"{k:>18}" for k in kinds))
total = {k: [0, 0] for k in kinds}
for name in sorted(files):
    cells = []
    for k in kinds:
        s = files[name][k]
        total[k][0] += s["covered"]
        total[k][1] += s["count"]
        cells.append(f"{s['covered']:>6}/{s['count']:<6} {s['percent']:5.1f}%" if s["count"] else f"{'-':>18}")
    print(f"{name:44} " + " ".join(cells))
print(f"{'TOTAL':44} " + " ".join(
    f"{c:>6}/{n:<6} {100 * c / n if n else 0:5.1f}%" for c, n in (total[k] for k in kinds)))

if list_functions:
    reached = {}
    for f in data["functions"]:
        name = canonical(f["filenames"][0]) if f["filenames"] else None
        if not name or not name.startswith(product):
            continue
        key = (name, f["name"])
        line = f["regions"][0][0] if f["regions"] else 0
        count, _ = reached.get(key, (0, line))
        reached[key] = (max(count, f["count"]), line)
    never = sorted((k for k, (c, _) in reached.items() if c == 0), key=lambda k: (k[0], reached[k][1]))
    plain = subprocess.run(["c++filt"], input="\n".join(n for _, n in never), capture_output=True,
                           text=True).stdout.split("\n")
    print()
    print(f"Functions that nothing reaches ({len(never)}):")
    shown = set()
    for (path, _), name in zip(never, plain):
        if (path, name) not in shown:
            shown.add((path, name))
            print(f"  {path}:{reached[(path, _)][1]}  {name}")
