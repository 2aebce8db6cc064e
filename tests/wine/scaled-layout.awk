# awk -v scale=1.5 -f scaled-layout.awk EXPECTED-96DPI ACTUAL
#
# Compares the layout of the window at another DPI (kx52-winprobe layout,
# without its last line) with the 96-DPI layout scaled by `scale`: each
# rectangle's edges within 1 pixel of the scaled edges, the client size within
# 1 pixel, every other word (class, styles, texts) the same. Prints each line
# that differs with what was expected; exit code 1 when one does.
function scaled(v) { return int(v * scale + 0.5) }
function near(got, want) { return got - want <= 1 && want - got <= 1 }
# "L,T,W,H" against the design's "L,T,W,H" scaled by edges.
function rect_ok(got, want,    g, w) {
  split(got, g, ",")
  split(want, w, ",")
  return near(g[1], scaled(w[1])) && near(g[2], scaled(w[2])) &&
         near(g[1] + g[3], scaled(w[1] + w[3])) && near(g[2] + g[4], scaled(w[2] + w[4]))
}
function client_ok(got, want,    g, w) {
  split(substr(got, 8), g, "x")
  split(substr(want, 8), w, "x")
  return near(g[1], scaled(w[1])) && near(g[2], scaled(w[2]))
}
NR == FNR { want[FNR] = $0; lines = FNR; next }
{
  n = split(want[FNR], w, " ")
  m = split($0, g, " ")
  ok = n == m
  for (i = 1; ok && i <= n; i++) {
    if (w[i] ~ /^-?[0-9]+,-?[0-9]+,[0-9]+,[0-9]+$/) ok = rect_ok(g[i], w[i])
    else if (w[i] ~ /^client=[0-9]+x[0-9]+$/) ok = g[i] ~ /^client=/ && client_ok(g[i], w[i])
    else ok = g[i] == w[i]
  }
  if (!ok) {
    print "  expected (x" scale "): " want[FNR]
    print "  got:                " $0
    bad++
  }
  seen = FNR
}
END {
  if (seen != lines) { print "  " seen " lines, expected " lines; bad++ }
  exit bad > 0
}
