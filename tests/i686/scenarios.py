#!/usr/bin/env python3
"""Writes tool folders for comparing two builds of kx52-batch.

    scenarios.py OUT_DIR [COUNT]

Each folder OUT_DIR/NNNN holds what the host leaves beside the tool:
JWC_TEMP.TXT (UTF-8 with a byte-order mark or CP932) and, for most, a
g513.dat of a previous run. The folders walk every value of every dialog
setting (both end kinds, every end mark, precision, rounding, zero display,
unit, the four check boxes, the text types) across pseudo-random geometry and
layer-group scales, and include the refusals: no line, a line without the
dimension attribute, a zero-length dimension, a picked line without length,
and the dialog's failing checks. The same COUNT always gives the same folders.
"""
import random
import sys
from pathlib import Path

MARKS = 12        # line arrow and eleven point markers
TEXT_TYPES = 11   # the host's current one and No1 to No10
PRECISIONS = 9
ROUNDINGS = 3

PREFIXES = ["", "幅", "L=", "Ｗ＝", "約 "]
SUFFIXES = ["", "（参考）", " mm", "ｍ", "±0.5"]
SCALES = ["1", "2", "0.5", "1.5", "0.3"]
TEXT_GAPS = ["0.5", "1", "0", "2.25"]
DISTANCES = ["2", "0", "1.25", "3", "0.1"]
ARROW_LENGTHS = ["3", "2.5", "10", "0.7"]
ARROW_ANGLES = ["15", "30", "45", "89.9", "7.5"]
FONTS = ["<ＭＳ ゴシック>", "<ＭＳ 明朝>", "Arial"]

# The dialog's failing checks: (line of g513.dat, value).
INVALID = [(8, "0"), (14, "abc"), (15, "180"), (12, "-1"), (13, "-0.5"), (16, "-2"),
           (5, "11"), (3, "12"), (4, "40")]


def number(rng, magnitude):
    v = rng.uniform(-magnitude, magnitude)
    digits = rng.choice([0, 1, 2, 3, 4, 6])
    return f"{v:.{digits}f}"


def settings_lines(i, rng):
    """The 34 lines of a settings file; every value of every list comes round."""
    lines = [
        str(rng.randint(0, 600)), str(rng.randint(0, 400)),
        str(i % MARKS), str((i * 5 + i // MARKS) % MARKS),
        str((i * 7) % TEXT_TYPES), str((i * 3) % PRECISIONS), str((i // 2) % ROUNDINGS),
        SCALES[i % len(SCALES)], PREFIXES[(i // 3) % len(PREFIXES)], SUFFIXES[(i // 4) % len(SUFFIXES)],
        TEXT_GAPS[(i // 5) % len(TEXT_GAPS)], DISTANCES[i % len(DISTANCES)],
        DISTANCES[(i // 2) % len(DISTANCES)], ARROW_LENGTHS[(i // 3) % len(ARROW_LENGTHS)],
        ARROW_ANGLES[(i // 7) % len(ARROW_ANGLES)], DISTANCES[(i // 11) % len(DISTANCES)],
        str((i // 6) % 2), str((i // 9) % 2),
        str(i % 2), str((i // 2) % 2), str((i // 4) % 2), str((i // 8) % 2),
    ]
    lines += ["0", "100", "0", "100", "0", "0", "0", "100", "100", "0", "50", "120"]
    return lines


def exchange_lines(i, rng, kind):
    scales = [rng.choice(["1", "50", "100", "200", "30", "1.5", "3"]) for _ in range(16)]
    group = rng.randint(0, 15)
    cur_mjs = rng.randint(0, 10)
    lines = ["hq", "hk 0", "hzs 420 297", "hs " + " ".join(scales),
             "hcw 2 2.5 3 4 5 6 7 8 9 10", "hch 2 2.5 3 4 5 6 7 8 9 10",
             "hcd 0 0 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5", "hcc 1 1 1 2 2 2 2 2 2 2",
             f"lg{group:X}", f"ly{rng.randint(0, 15):X}", f"lc{rng.randint(1, 9)}", f"lt{rng.randint(1, 9)}",
             f"lw{rng.randint(0, 3)}", f"cn{cur_mjs}", f'cn"${rng.choice(FONTS)}']
    if rng.random() < 0.3:
        lines.append("bz")
    magnitude = rng.choice([10, 1000, 50000, 3e6])
    # The picked line: its direction, length and position.
    x1, y1 = float(number(rng, magnitude)), float(number(rng, magnitude))
    dx, dy = rng.choice([(1, 0), (0, 1), (1, 1), None]) or (rng.uniform(-1, 1), rng.uniform(-1, 1))
    length = rng.uniform(0.1, 2) * magnitude
    x2, y2 = x1 + dx * length, y1 + dy * length
    # The second measured point, then the dimension line's point and the text position.
    px, py = x1 + rng.uniform(-2, 2) * magnitude, y1 + rng.uniform(-2, 2) * magnitude
    if kind == "zero-length":
        t = rng.uniform(-1, 2)
        px, py = x1 + dx * length * t, y1 + dy * length * t
    qx, qy = x1 + rng.uniform(-1, 1) * magnitude, y1 + rng.uniform(-1, 1) * magnitude
    tx, ty = qx + rng.uniform(-3, 3) * magnitude, qy + rng.uniform(-1, 1) * magnitude
    fmt = lambda v: f"{v:.{rng.choice([0, 2, 5, 9])}f}"
    lines += [f"hp1 {fmt(x1)} {fmt(y1)}", f"hp2 {fmt(px)} {fmt(py)}", f"hp3 {fmt(qx)} {fmt(qy)}",
              f"hp4 {fmt(tx)} {fmt(ty)}"]
    if rng.random() < 0.5:
        lines += [f"ly{rng.randint(0, 15):X}", f"lc{rng.randint(1, 9)}"]
    if kind == "no-line":
        lines.append(f"ci {fmt(x1)} {fmt(y1)} 5")
        return lines
    if kind != "not-dimension":
        lines.append("z3")
    if kind == "no-length":
        x2, y2 = x1, y1
    lines.append(f"{fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)}")
    if rng.random() < 0.3:  # more of the selection, which the tool leaves alone
        lines += ["pl", f"0 0 {fmt(qx)} 0", f"{fmt(qx)} 0 {fmt(qx)} {fmt(qy)}", "#",
                  f'ch {fmt(tx)} {fmt(ty)} 10 0 "文字列', "ci 0 0 7.5"]
    return lines


def encode(lines, utf8):
    text = "".join(line + "\r\n" for line in lines)
    return ("\ufeff" + text).encode("utf-8") if utf8 else text.encode("cp932")


def main():
    out = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    kinds = ["no-line", "not-dimension", "zero-length", "no-length"]
    for i in range(count):
        rng = random.Random(i)
        kind = kinds[i // 8 % len(kinds)] if i % 8 == 7 else "draw"
        folder = out / f"{i:04d}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "JWC_TEMP.TXT").write_bytes(encode(exchange_lines(i, rng, kind), i % 2 == 0))
        if i % 23 == 22:
            continue  # first run: no settings file, so the dialog stops at the text type
        settings = settings_lines(i, rng)
        if i % 8 == 3:
            line, value = INVALID[i // 8 % len(INVALID)]
            settings[line - 1] = value
        form = i % 5
        if form == 4:  # written by an older tool: no byte-order mark, CP932
            data = "".join(s + "\r\n" for s in settings).encode("cp932")
        elif form == 3:
            data = ("\ufeff" + "".join(s + "\r\n" for s in settings)).encode("utf-16-le")
        else:
            data = encode(settings, True)
        (folder / "g513.dat").write_bytes(data)


if __name__ == "__main__":
    main()
