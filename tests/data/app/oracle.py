#!/usr/bin/env python3
"""Independent reference for the app scenario fixtures.

Recomputes, from the written rules alone, what kx52 must write for one
scenario folder: it reads in/JWC_TEMP.TXT and in/g513.dat, runs the dialog's
checks and the dimension construction with the same arithmetic (doubles
rounded per operation, 64-bit-mantissa extended values as exact fractions
rounded to 64 bits, correctly rounded sin/cos/atan2 through mpmath), and
writes expected/JWC_TEMP.TXT and expected/g513.dat.

It covers the records the fixtures use (header, layer and attribute records,
"z" flags, lines, polylines, indicated points), not the whole reader.

    python3 oracle.py SCENARIO_DIR [--write]

Without --write it prints the records and the settings lines.
"""
import math
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN
from fractions import Fraction
from pathlib import Path

import mpmath

mpmath.mp.prec = 200

# ---------------------------------------------------------------- arithmetic

def ld(x):
    """Round an exact value to the x87 extended type (64-bit mantissa, ties to even)."""
    f = Fraction(x)
    if f == 0:
        return Fraction(0)
    sign = -1 if f < 0 else 1
    f = abs(f)
    e = f.numerator.bit_length() - f.denominator.bit_length()
    # scale so that 2^63 <= m < 2^64
    while True:
        scaled = f * Fraction(2) ** (63 - e)
        if scaled >= 2 ** 64:
            e += 1
        elif scaled < 2 ** 63:
            e -= 1
        else:
            break
    q, r = divmod(scaled.numerator, scaled.denominator)
    rem = Fraction(r, scaled.denominator)
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and q % 2 == 1):
        q += 1
    return sign * Fraction(q) * Fraction(2) ** (e - 63)


def dbl(x):
    """Round an exact value to double."""
    f = Fraction(x)
    return f.numerator / f.denominator


LD_TOL = ld(Fraction(1, 10 ** 10))
LD_TOL_VECTOR = ld(Fraction(1, 10 ** 14))
PI15 = ld(Fraction("3.14159265358979"))
DEG_FACTOR = ld(PI15 / 180)
TWO_PI15 = float("6.28318530717958")
PI = math.pi  # the double nearest pi


def cos_(t):
    return float(mpmath.cos(mpmath.mpf(t)))


def sin_(t):
    return float(mpmath.sin(mpmath.mpf(t)))


def atan2_(y, x):
    return float(mpmath.atan2(mpmath.mpf(y), mpmath.mpf(x)))


def rotate(px, py, cx, cy, angle):
    t = dbl(ld(Fraction(angle) * DEG_FACTOR))
    c, s = cos_(t), sin_(t)
    x = cx + c * (px - cx) - s * (py - cy)
    y = cy + s * (px - cx) + c * (py - cy)
    return x, y


def nearly_equal(a, b):
    return abs(ld(Fraction(b) - Fraction(a))) <= LD_TOL


def vector_angle(dx, dy):
    if abs(Fraction(dx)) < LD_TOL_VECTOR and abs(Fraction(dy)) < LD_TOL_VECTOR:
        return 0.0
    r = atan2_(dy, dx)
    if nearly_equal(r, 0.0):
        return 0.0
    if r < 0:
        r = r + TWO_PI15
    return r


def vector_angle_deg(dx, dy):
    return dbl(ld(Fraction(vector_angle(dx, dy)) / DEG_FACTOR))


def normalize_angle(a):
    while a < 0:
        a = a + 360
    while a >= 360:
        a = a - 360
    fa = Fraction(abs(a))
    if fa <= LD_TOL or abs(ld(fa - 360)) <= LD_TOL:
        return 0.0
    return a


def distance(x1, y1, x2, y2):
    dx = x2 - x1
    dy = y2 - y1
    return math.sqrt(dx * dx + dy * dy)


def round_digits(digits, mode, value):
    p = 10 ** digits if 1 <= digits <= 14 else 1
    a = abs(value)
    prod = ld(Fraction(a) * p)
    if mode == 0:
        s = prod
    elif mode == 1:
        s = ld(prod + ld(Fraction(9, 10)))
    else:
        s = ld(prod + Fraction(1, 2))
    i = Fraction(math.trunc(s))
    r = dbl(ld(i / p))
    return -r if value < 0 else r


def snap_length(length):
    steps = ld(ld(Fraction(length) / LD_TOL) + Fraction(1, 2))
    return dbl(ld(Fraction(math.trunc(steps)) * LD_TOL))

# ---------------------------------------------------------------- texts

def float_to_text(v):
    if v == 0:
        return "0"
    if math.isinf(v):
        return "INF" if v > 0 else "-INF"
    if math.isnan(v):
        return "NAN"
    d = Decimal(v)  # exact
    sign = "-" if d < 0 else ""
    d = abs(d)
    e = d.adjusted() + 1  # value = 0.d1d2... * 10^e
    q = d.scaleb(-e).quantize(Decimal(1).scaleb(-15), rounding=ROUND_HALF_UP)
    if q >= 1:
        e += 1
        q = d.scaleb(-e).quantize(Decimal(1).scaleb(-15), rounding=ROUND_HALF_UP)
    digits = str(q)[2:].rstrip("0")
    if e > 15 or e < -3:
        s = digits[0]
        if len(digits) > 1:
            s += "." + digits[1:]
        s += "E" + ("-" if e - 1 < 0 else "") + str(abs(e - 1))
        return sign + s
    if e <= 0:
        return sign + "0." + "0" * (-e) + digits
    ip = digits[:e].ljust(e, "0")
    fp = digits[e:]
    return sign + ip + ("." + fp if fp else "")


def format_fixed(n, v, grouped=False):
    d = Decimal(v)
    if d != 0:
        d = d.quantize(Decimal(1).scaleb(d.adjusted() - 17), rounding=ROUND_HALF_UP)
    r = d.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
    neg = r < 0
    r = abs(r)
    s = f"{r:f}"
    ip, _, fp = s.partition(".")
    if grouped:
        groups = []
        while len(ip) > 3:
            groups.insert(0, ip[-3:])
            ip = ip[:-3]
        ip = ",".join([ip] + groups)
    return ("-" if neg else "") + ip + ("." + fp if n > 0 else "")


def strip_trailing_zeros(s):
    mant, ex = (s[: s.index("E")], s[s.index("E"):]) if "E" in s else (s, "")
    if "." not in mant:
        return s
    mant = mant.rstrip("0")
    if mant.endswith("."):
        mant = mant[:-1]
    return mant + ex


def to_full_width(s):
    out = []
    for ch in s:
        c = ord(ch)
        if ch == " ":
            out.append("\u3000")
        elif ch == '"':
            out.append("\u201d")
        elif ch == "'":
            out.append("\u2019")
        elif ch == "\\":
            out.append("\uffe5")
        elif 0x21 <= c <= 0x7E:
            out.append(chr(c + 0xFEE0))
        else:
            out.append(ch)  # the fixtures hold no half-width katakana
    return "".join(out)


def remove_spaces(s):
    return "".join(ch for ch in s if ch not in (" ", "\u3000") and ord(ch) >= 0x20)


def is_half(ch):
    return 0x20 <= ord(ch) <= 0x7E or 0xFF61 <= ord(ch) <= 0xFF9F


def estimate_width(text, w, d):
    total = 0.0
    for ch in text:  # the fixtures hold no surrogate pairs
        if is_half(ch):
            total = (total + w / 2) + d / 2
        else:
            total = (total + w) + d
    return total


def str_to_int(s):
    t = s.lstrip(" ")
    try:
        if t and (t[0].isdigit() or (t[0] in "+-" and t[1:].isdigit())):
            v = int(t)
            return v if -2 ** 31 <= v < 2 ** 31 else 0
    except ValueError:
        pass
    return 0


def str_to_float(s):
    import re
    t = s.lstrip(" ")
    if not re.fullmatch(r"[+-]?(\d*)(\.\d*)?([eE][+-]?\d+)?", t) or t in ("", "+", "-"):
        return 0.0
    return float(Fraction(t)) if t not in (".",) else 0.0

# ---------------------------------------------------------------- model

class Model:
    def __init__(self):
        self.moji_code = False
        self.scale = [1.0] * 16
        self.jikukaku = 0.0
        self.moji = {n: [3.0, 3.0, 0.0, 2] for n in range(1, 11)}
        self.cur = dict(LGrp=0, Lay=0, Col=1, Ltp=1, Wid=0, Mjs=1, MjsW=2.0, MjsH=2.0, MjsD=0.0,
                        MjsC=1, Font="")
        self.first = set()
        self.w = dict(LGrp=0, Lay=0, Col=1, Ltp=1, Wid=0, Attr=0, Mjs=1)
        self.wid_f = False
        self.crv_no = 0
        self.crv_fl = False
        self.lines = []  # dicts
        self.index = []  # kinds in file order
        self.ip = {}

    def read(self, raw):
        if raw.startswith(b"\xef\xbb\xbf"):
            self.moji_code = True
            text = raw[3:].decode("utf-8")
        else:
            text = raw.decode("cp932")
        for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
            self.parse(line)

    def take_first(self, kind, key, value):
        if kind not in self.first:
            self.first.add(kind)
            self.cur[key] = value

    def parse(self, line):
        if '"' in line:
            head, _, tail = line.partition('"')
            toks = head.split()
            if toks and not head[-1:].isspace():
                toks[-1] += tail
            else:
                toks = [tail]
        else:
            toks = line.split()
        if not toks:
            return
        k = toks[0]
        n = len(toks)
        if k == "hk" and n >= 2:
            self.jikukaku = str_to_float(toks[1])
        elif k == "hs" and n >= 17:
            self.scale = [str_to_float(t) for t in toks[1:17]]
        elif k in ("hcw", "hch", "hcd", "hcc") and n >= 11:
            col = {"hcw": 0, "hch": 1, "hcd": 2, "hcc": 3}[k]
            for i in range(1, 11):
                self.moji[i][col] = str_to_int(toks[i]) if col == 3 else str_to_float(toks[i])
        elif k.startswith("lg"):
            g = int(k[2], 16) if len(k) > 2 and k[2] in "0123456789abcdefABCDEF" else 0
            self.take_first("lg", "LGrp", g)
            self.w["LGrp"] = g
            self.crv_fl = False
        elif k.startswith("ly"):
            l = int(k[2], 16) if len(k) > 2 and k[2] in "0123456789abcdefABCDEF" else 0
            self.take_first("ly", "Lay", l)
            self.w["Lay"] = l
            self.crv_fl = False
        elif k.startswith("lc"):
            c = str_to_int(k[2:])
            self.take_first("lc", "Col", c)
            self.w["Col"] = c
            self.crv_fl = False
        elif k.startswith("lt"):
            t = str_to_int(k[2:])
            self.take_first("lt", "Ltp", t)
            self.w["Ltp"] = t
            self.crv_fl = False
        elif k.startswith("lw"):
            w = str_to_int(k[2:])
            self.take_first("lw", "Wid", w)
            self.w["Wid"] = w
            self.wid_f = True
            self.crv_fl = False
        elif k.startswith("cn$"):
            if self.cur["Font"] == "":
                self.cur["Font"] = k[3:]
            self.crv_fl = False
        elif k.startswith("cn"):
            m = str_to_int(k[2:])
            if "cn" not in self.first:
                self.first.add("cn")
                self.cur["Mjs"] = m
                if m == 0 and n >= 5:
                    self.cur["MjsW"] = str_to_float(toks[1])
                    self.cur["MjsH"] = str_to_float(toks[2])
                    self.cur["MjsD"] = str_to_float(toks[3])
                    self.cur["MjsC"] = str_to_int(toks[4])
            self.crv_fl = False
        elif k in ("z1", "z2", "z3", "z4", "z5"):
            self.w["Attr"] |= 1 << (int(k[1]) - 1)
        elif k == "pl":
            self.crv_no += 1
            self.crv_fl = True
        elif k == "#":
            self.crv_fl = False
        elif k.startswith("hp") and n >= 3:
            num = str_to_int(k[2:])
            if 1 <= num <= 99:
                self.ip[num] = (str_to_float(toks[1]), str_to_float(toks[2]))
        elif n == 4:
            v = [str_to_float(t) for t in toks]
            self.lines.append(dict(LGrp=self.w["LGrp"], Lay=self.w["Lay"], Col=self.w["Col"],
                                   Ltp=self.w["Ltp"], Wid=self.w["Wid"], Attr=self.w["Attr"],
                                   CrvNo=self.crv_no if self.crv_fl else 0,
                                   x1=v[0], y1=v[1], x2=v[2], y2=v[3]))
            self.index.append(("line", len(self.lines) - 1))
            self.w["Attr"] = 0
        # Any other record of the fixtures ("hq", "hzs" ...) changes nothing used here.

    def point(self, n):
        return self.ip.get(n, (0.0, 0.0))

# ---------------------------------------------------------------- writer

def hexs(v):
    return format(v & 0xFFFFFFFF, "X")


class Writer:
    def __init__(self, m):
        self.m = m
        self.out = []
        self.flags = {k: True for k in ("LGrp", "Lay", "Col", "Ltp", "Wid", "Mjs", "Mbs", "Font", "PCol")}
        self.w = dict(LGrp=0, Lay=0, Col=1, Ltp=1, Wid=0, Mjs=1, MjsW=2.0, MjsH=2.0, MjsD=0.0, MjsC=1,
                      Mbs=0, Font="<ＭＳ ゴシック>", PCol=1)

    def changed(self, key, value):
        if self.flags[key] or self.w[key] != value:
            self.flags[key] = False
            self.w[key] = value
            return True
        return False

    def lgrp(self, g):
        if self.changed("LGrp", g):
            self.out.append("lg" + hexs(g))
            self.flags["Lay"] = True

    def lay(self, l):
        if self.changed("Lay", l):
            self.out.append("ly" + hexs(l))

    def col(self, c):
        if self.changed("Col", c):
            self.out.append("lc" + str(c))

    def pcol(self, c):
        if self.changed("PCol", c):
            self.out.append("pn" + str(c))

    def ltp(self, t):
        if self.changed("Ltp", t):
            self.out.append("lt" + str(t))

    def wid(self, w):
        if not self.m.wid_f:
            return
        if w == -1:
            w = self.m.cur["Wid"]
        if w < 0 or w > 30000:
            w = 0
        if self.changed("Wid", w):
            self.out.append("lw" + str(w))

    def font(self, f):
        if f == "" or f == "<>":
            f = self.m.cur["Font"]
        if self.changed("Font", f):
            self.out.append('cn"$' + f)

    def mbs(self, b):
        if b < 0 or b > 8:
            b = 0
        if self.changed("Mbs", b):
            self.out.append("cc" + str(b))

    def mjs(self, n, mw, mh, md, col):
        cur = self.m.cur
        if n < 0 or n > 10:
            n = cur["Mjs"]
            if cur["Mjs"] == 0:
                mw, mh, md, col = cur["MjsW"], cur["MjsH"], cur["MjsD"], cur["MjsC"]
        w = self.w
        if not (self.flags["Mjs"] or n != w["Mjs"] or
                (n == 0 and (mw != w["MjsW"] or mh != w["MjsH"] or md != w["MjsD"] or col != w["MjsC"]))):
            return
        if n != 0:
            self.out.append("cn" + str(n))
        else:
            self.out.append("cn0 " + " ".join(float_to_text(float(v)) for v in (mw, mh, md, col)))
            w["MjsW"], w["MjsH"], w["MjsD"], w["MjsC"] = mw, mh, md, col
        w["Mjs"] = n
        self.flags["Mjs"] = False

    def attr(self, a):
        if a & 1: self.out.append("z1")
        if a & 2: self.out.append("z2")
        if a & 4: self.out.append("z3")
        if a & 8 and not a & 16: self.out.append("z4")
        if a & 16: self.out.append("z5")

    def line(self, x1, y1, x2, y2):
        if (abs(ld(Fraction(x1) - Fraction(x2))) < LD_TOL and
                abs(ld(Fraction(y1) - Fraction(y2))) < LD_TOL):
            return
        self.out.append(" ".join(float_to_text(v) for v in (x1, y1, x2, y2)))

    def text(self, x1, y1, x2, y2, m):
        if abs(Fraction(x2)) <= LD_TOL and abs(Fraction(y2)) <= LD_TOL:
            return
        if remove_spaces(m) == "":
            return
        self.out.append("cs " + " ".join(float_to_text(v) for v in (x1, y1, x2, y2)) + ' "' + m)

    def dim(self, lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m):
        if (abs(ld(Fraction(lx1) - Fraction(lx2))) < LD_TOL and
                abs(ld(Fraction(ly1) - Fraction(ly2))) < LD_TOL):
            return
        if abs(Fraction(tx2)) <= LD_TOL and abs(Fraction(ty2)) <= LD_TOL:
            return
        self.out.append("msg")
        self.out.append(" ".join(float_to_text(v) for v in (lx1, ly1, lx2, ly2)))
        self.out.append("cs " + " ".join(float_to_text(v) for v in (tx1, ty1, tx2, ty2)) + ' "' + m)

    def mark(self, x, y, bai, ang, cod):
        if cod < -7 or cod > 11:
            cod = -3
        if abs(Fraction(bai)) <= LD_TOL:
            bai = 1.0
        self.out.append("pt " + " ".join(float_to_text(v) for v in (x, y, bai, ang)) + " " + str(cod))

    def ent_line0(self):
        """S_EntLine(0, 0, cn = 0, -1, -1, -1, -1, -1)."""
        p = self.m.lines[0]
        self.lgrp(p["LGrp"])
        self.lay(p["Lay"])
        self.col(p["Col"])
        self.ltp(p["Ltp"])
        self.wid(p["Wid"])
        cn = 0
        if p["CrvNo"] > 0 and p["CrvNo"] != cn:
            self.out.append("pl")
            cn = p["CrvNo"]
        self.attr(p["Attr"])
        self.line(p["x1"], p["y1"], p["x2"], p["y2"])
        idx = self.m.index
        if (1 <= len(idx) - 1 and idx[1][0] == "line" and cn > 0 and
                self.m.lines[idx[1][1]]["CrvNo"] == cn):
            return
        if cn > 0:
            self.out.append("#")

# ---------------------------------------------------------------- dialog

END_MARKS = 12
DEFAULTS = dict(c1=0, c2=0, c3=-1, c4=3, c5=2, e=["1", "", "", "0.5", "2", "2", "3", "15", "2"],
                r1=0, r2=0, k=[False] * 4, fmx=50, fmy=50)


def load_settings(path):
    s = dict(DEFAULTS)
    s["e"] = list(DEFAULTS["e"])
    s["k"] = list(DEFAULTS["k"])
    if not path.is_file():
        return s
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        text = raw[3:].decode("utf-8")
    elif raw.startswith(b"\xff\xfe"):
        text = raw[2:].decode("utf-16-le")
    else:
        text = raw.decode("cp932")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    counts = {"c1": END_MARKS, "c2": END_MARKS, "c3": 11, "c4": 9, "c5": 3}
    for n, line in enumerate(lines[:22], start=1):
        if n == 1: s["fmx"] = str_to_int(line)
        elif n == 2: s["fmy"] = str_to_int(line)
        elif n <= 7:
            key = "c" + str(n - 2)
            v = max(0, str_to_int(line))
            s[key] = v if v < counts[key] else -1
        elif n <= 16: s["e"][n - 8] = line
        elif n <= 18: s["r" + str(n - 16)] = min(max(0, str_to_int(line)), 1)
        else: s["k"][n - 19] = str_to_int(line) != 0
    return s


def validate(s):
    e = [str_to_float(t) for t in s["e"]]
    checks = [
        (s["c1"] >= 0, "始点側の端点・矢印を指定して下さい"),
        (s["c2"] >= 0, "終点側の端点・矢印を指定して下さい"),
        (e[0] > 0, "端点（点マーカ）の倍率を指定して下さい"),
        (0 < e[6] <= 1000, "矢印の長さを入力して下さい"),
        (0 < e[7] < 180, "矢印の角度を入力して下さい"),
        (s["c3"] >= 0, "寸法値の文字種類を指定して下さい"),
        (s["c4"] >= 0, "寸法値の精度を指定して下さい"),
        (s["c5"] >= 0, "寸法値の丸め方法を指定して下さい"),
        (s["r1"] >= 0, "寸法値の小数点以下０表示を無しか有りか指定して下さい"),
        (s["r2"] >= 0, "寸法値の単位をmmかｍか指定して下さい"),
        (e[4] >= 0, "計測点と寸法補助線の距離　を入力して下さい"),
        (e[5] >= 0, "寸法補助線のはみ出し距離　を入力して下さい"),
        (e[8] >= 0, "逆矢印の寸法はみだし距離　を入力して下さい"),
    ]
    for ok, msg in checks:
        if not ok:
            return msg
    return None

# ---------------------------------------------------------------- construction

NOT_DIMENSION = "指定した線分に寸法属性がありません（寸法補助線ではない可能性が高い）ので作図出来ません"
NOT_FINITE = "寸法の計算が出来ませんので作図出来ません"


def construct(m, s):
    """Returns (records or None, refusal message or None)."""
    if not m.lines:
        return None, "線分が選択されていませんので作図出来ません"
    try:
        result = construct_finite(m, s)
    except (ValueError, OverflowError, ZeroDivisionError):
        # Python refuses what IEEE arithmetic would carry on with as inf or nan.
        return None, NOT_DIMENSION if not m.lines[0]["Attr"] & 4 else NOT_FINITE
    records = result[0][0] if result[0] else []
    for rec in records:
        if any(w in ("INF", "-INF", "NAN") for w in rec.split()):
            return None, NOT_FINITE
    return result


def construct_finite(m, s):
    e = [str_to_float(t) for t in s["e"]]
    mark_scale, text_gap, ext_gap, ext_over, arrow_len, arrow_ang, rev_over = \
        e[0], e[3], e[4], e[5], e[6], e[7], e[8]
    start_mark, end_mark = s["c1"], s["c2"]
    line = m.lines[0]
    cur_scale = m.scale[m.cur["LGrp"]]
    line_scale = m.scale[line["LGrp"]]
    r = cur_scale / line_scale
    p1 = [line["x1"] * r, line["y1"] * r]
    p2 = [line["x2"] * r, line["y2"] * r]
    alpha = vector_angle_deg(p2[0] - p1[0], p2[1] - p1[1])
    theta = alpha - 90
    if theta < 0:
        theta += 360
    swapped = False
    if theta >= 180:
        theta -= 180
        p1, p2 = p2, p1
        swapped = True
    if not line["Attr"] & 4:
        return None, NOT_DIMENSION
    S = cur_scale
    text_gap, ext_gap, ext_over, rev_over = text_gap * S, ext_gap * S, ext_over * S, rev_over * S
    ip2, ip3, ip4 = m.point(2), m.point(3), m.point(4)
    y3 = rotate(ip3[0], ip3[1], p1[0], p1[1], -theta)[1]
    d1 = rotate(p1[0], y3, p1[0], p1[1], theta)
    y3b = rotate(ip3[0], ip3[1], ip2[0], ip2[1], -theta)[1]
    d2 = rotate(ip2[0], y3b, ip2[0], ip2[1], theta)
    r2 = rotate(ip2[0], ip2[1], p1[0], p1[1], -theta)
    r3 = rotate(ip3[0], ip3[1], p1[0], p1[1], -theta)
    rp2 = rotate(p2[0], p2[1], p1[0], p1[1], -theta)
    length = distance(d1[0], d1[1], d2[0], d2[1])
    if abs(Fraction(length)) < LD_TOL:
        return None, "寸法が「0」になりますので作図出来ません"

    # Lengthening, with the overshoot on the side of the nearer end.
    p2_nearer = abs(rp2[1] - r3[1]) < abs(p1[1] - r3[1])
    ee = r3[1] + ext_over if p2_nearer else r3[1] - ext_over
    nn = rotate(p1[0], ee, p1[0], p1[1], theta)
    ln = distance(p1[0], p1[1], p2[0], p2[1])
    back = line_scale / cur_scale
    moved = (nn[0] * back, nn[1] * back)
    new = dict(line)
    if p2_nearer:
        if distance(p1[0], p1[1], nn[0], nn[1]) > ln:
            keys = ("x1", "y1") if swapped else ("x2", "y2")
            new[keys[0]], new[keys[1]] = moved
    elif distance(p2[0], p2[1], nn[0], nn[1]) > ln:
        keys = ("x2", "y2") if swapped else ("x1", "y1")
        new[keys[0]], new[keys[1]] = moved

    # Second extension line.
    second = None
    if ld(abs(ld(Fraction(r3[1]) - Fraction(r2[1]))) - Fraction(ext_gap)) > LD_TOL:
        q = rotate(ip3[0], ip3[1], ip2[0], ip2[1], -theta)
        sg = 1.0 if q[1] >= ip2[1] else -1.0
        e1 = rotate(ip2[0], ip2[1] + sg * ext_gap, ip2[0], ip2[1], theta)
        e2 = rotate(ip2[0], q[1] + sg * ext_over, ip2[0], ip2[1], theta)
        second = (e1, e2)

    # Value text.
    tt = s["c3"]
    cur = m.cur
    if tt != 0:
        mjs = tt
        W, H, D, C = m.moji[tt]
    elif cur["Mjs"] == 0:
        mjs = 0
        W, H, D, C = cur["MjsW"], cur["MjsH"], cur["MjsD"], cur["MjsC"]
    else:
        mjs = cur["Mjs"] if 1 <= cur["Mjs"] <= 10 else 1
        W, H, D, C = m.moji[mjs]
    L = snap_length(length)
    if s["r2"] == 1:
        L = L / 1000
    prec, rnd = s["c4"], s["c5"]
    L = round_digits(prec, rnd, L)
    num = format_fixed(prec, L, grouped=s["k"][0])
    if s["r1"] == 0:
        num = strip_trailing_zeros(num)
    if s["k"][2]:
        num = to_full_width(num)
    prefix = s["e"][1] if remove_spaces(s["e"][1]) else ""
    suffix = s["e"][2] if remove_spaces(s["e"][2]) else ""
    text = prefix + num
    if s["k"][1]:
        text += "mm" if s["r2"] == 0 else "ｍ"
    text += suffix
    paper_w = estimate_width(text, W, D)

    # Placement.
    a = normalize_angle(theta)
    if a > 90.0000000001:
        a += 180
    text_angle = a
    r4 = rotate(ip4[0], ip4[1], p1[0], p1[1], -theta)
    xs, xe, xt = p1[0], r2[0], r4[0]
    w = paper_w * S
    mode, outside, shift = 0, 0.0, 0.0
    F = Fraction
    if xs < xe:
        if F(xt) <= ld(F(xs) + LD_TOL):
            mode, outside, shift = 1, (xs - xt) + w, -w / 2
        if ld(F(xe) - LD_TOL) <= F(xt):
            mode, outside, shift = 2, (xt - xe) + w, w / 2
    else:
        if ld(F(xs) - LD_TOL) <= F(xt):
            mode, outside, shift = 1, (xt - xs) + w, w / 2
        if F(xt) <= ld(F(xe) + LD_TOL):
            mode, outside, shift = 2, (xe - xt) + w, -w / 2
    o = rotate(-w / 2, text_gap, 0.0, 0.0, text_angle)
    ac = rotate(xt + shift, r3[1], p1[0], p1[1], theta)
    T = (ac[0] + o[0], ac[1] + o[1])
    t = text_angle / 180 * PI
    V = (cos_(t) * 10, sin_(t) * 10)

    # Ends.
    def size(index):
        if index == 0:
            v = arrow_len * cos_(arrow_ang / 180 * PI)
        elif index in (1, 6, 9, 11):
            v = 7.5
        elif index in (8, 10):
            v = math.sqrt(2) * 1.25
        else:
            v = 1.25
        if index > 0:
            v = v * mark_scale
        return v * S

    lm = distance(d1[0], d1[1], d2[0], d2[1])
    reversed_ = size(start_mark) + size(end_mark) > lm or mode != 0
    flip = 180 if reversed_ else 0

    def towards(at, ln_, deg):
        tt_ = deg / 180 * PI
        return (at[0] + ln_ * cos_(tt_), at[1] + ln_ * sin_(tt_))

    def end(at, other, under_text, mark):
        recs = []
        aa = vector_angle_deg(at[0] - other[0], at[1] - other[1]) + flip
        if aa >= 360:
            aa -= 360
        if reversed_:
            if under_text:
                recs.append(("line", at, towards(at, outside, aa + 180)))
            elif Fraction(rev_over) > LD_TOL:
                recs.append(("line", at, towards(at, rev_over, aa + 180)))
        if mark == 0:
            al = arrow_len * S
            recs.append(("line", at, towards(at, al, aa + 180 + arrow_ang)))
            recs.append(("line", at, towards(at, al, aa + 180 - arrow_ang)))
        else:
            recs.append(("mark", at, aa, mark))
        return recs

    ends = end(d1, d2, mode == 1, start_mark) + end(d2, d1, mode == 2, end_mark)

    # Emission.
    wr = Writer(m)
    wr.out.append("hd")
    saved_line = m.lines[0]
    m.lines[0] = new
    wr.ent_line0()
    wr.lgrp(cur["LGrp"]); wr.lay(cur["Lay"]); wr.col(cur["Col"]); wr.pcol(cur["Col"])
    wr.ltp(cur["Ltp"]); wr.wid(cur["Wid"]); wr.font(cur["Font"])
    if second:
        wr.attr(4); wr.line(second[0][0], second[0][1], second[1][0], second[1][1])
    if s["k"][3]:
        wr.mjs(mjs, W, H, D, C)
        wr.dim(d1[0], d1[1], d2[0], d2[1], T[0], T[1], V[0], V[1], text)
    else:
        wr.attr(4); wr.line(d1[0], d1[1], d2[0], d2[1])
        wr.mjs(mjs, W, H, D, C); wr.mbs(0); wr.attr(4)
        wr.text(T[0], T[1], V[0], V[1], text)
    for rec in ends:
        wr.attr(4)
        if rec[0] == "line":
            wr.line(rec[1][0], rec[1][1], rec[2][0], rec[2][1])
        else:
            wr.mark(rec[1][0], rec[1][1], mark_scale, rec[2], rec[3])
    wr.mjs(cur["Mjs"], cur["MjsW"], cur["MjsH"], cur["MjsD"], cur["MjsC"])
    if any(w in ("INF", "-INF", "NAN") for rec in wr.out for w in rec.split()):
        m.lines[0] = saved_line
    info = dict(xs=xs, xe=xe, xt=xt, outside=outside, theta=theta, D1=d1, D2=d2, length=length, text=text, mode=mode, reversed=reversed_,
                T=T, V=V, width=w)
    return (wr.out, info), None


def settings_lines(m, s, fmx, fmy):
    out = [str(fmx), str(fmy)] + [str(s[k]) for k in ("c1", "c2", "c3", "c4", "c5")]
    out += s["e"] + [str(s["r1"]), str(s["r2"])] + ["1" if k else "0" for k in s["k"]]
    out += [str(m.cur["LGrp"]), float_to_text(m.scale[m.cur["LGrp"]]), float_to_text(m.jikukaku)]
    if m.lines:
        ln = m.lines[0]
        out += [float_to_text(m.scale[ln["LGrp"]])] + [float_to_text(ln[k]) for k in ("x1", "y1", "x2", "y2")]
    else:
        out += [float_to_text(m.scale[0]), "0", "0", "0", "0"]
    for n in (2, 3):
        x, y = m.point(n)
        out += [float_to_text(x), float_to_text(y)]
    return out


def run(folder):
    folder = Path(folder)
    m = Model()
    src = folder / "in" / "JWC_TEMP.TXT"
    if src.is_file():
        m.read(src.read_bytes())
    s = load_settings(folder / "in" / "g513.dat")
    msg = validate(s)
    if msg:
        return dict(exit=3, message=msg, temp=None, dat=None)
    result, refusal = construct(m, s)
    dat = settings_lines(m, s, s["fmx"], s["fmy"])
    dat_bytes = b"\xef\xbb\xbf" + "".join(l + "\r\n" for l in dat).encode("utf-8")
    if refusal:
        return dict(exit=4, message=refusal, temp=None, dat=dat_bytes)
    records, info = result
    text = "".join(r + "\r\n" for r in records)
    temp = (b"\xef\xbb\xbf" + text.encode("utf-8")) if m.moji_code else text.encode("cp932")
    return dict(exit=0, message=None, temp=temp, dat=dat_bytes, records=records, info=info)


def main():
    folder = Path(sys.argv[1])
    r = run(folder)
    if "--write" in sys.argv:
        exp = folder / "expected"
        exp.mkdir(exist_ok=True)
        for name, key in (("JWC_TEMP.TXT", "temp"), ("g513.dat", "dat")):
            target = exp / name
            data = r[key]
            if data is None:
                # Left untouched (or not written): the input file, or no file.
                data = (folder / "in" / name).read_bytes() if (folder / "in" / name).is_file() else None
            if data is None:
                if target.exists():
                    target.unlink()
            else:
                target.write_bytes(data)
    print("exit", r["exit"], r["message"] or "")
    for rec in r.get("records", []):
        print(rec)
    if "info" in r:
        for k, v in r["info"].items():
            print("#", k, v)


if __name__ == "__main__":
    main()
