#!/usr/bin/env python3
"""Draws kx52.ico: a dimension (two extension lines, a dimension line with
arrow heads and a value mark) on the dialog's green, at 16, 32 and 48 pixels.

Run it again after a change and commit the result:
    python3 window/make_icon.py window/kx52.ico
"""
import struct
import sys

GREEN = (192, 220, 192, 255)
BORDER = (64, 96, 64, 255)
INK = (24, 40, 120, 255)
VALUE = (200, 40, 40, 255)
CLEAR = (0, 0, 0, 0)


def draw(n):
    px = [[CLEAR] * n for _ in range(n)]
    s = n / 16.0

    def fill(x0, y0, x1, y1, c):
        for y in range(max(0, int(y0 * s)), min(n, int(round(y1 * s)))):
            for x in range(max(0, int(x0 * s)), min(n, int(round(x1 * s)))):
                px[y][x] = c

    fill(0, 1, 16, 15, BORDER)          # tile with a dark edge
    fill(0.5 if n > 16 else 1, 1.5 if n > 16 else 2, 15.5 if n > 16 else 15, 14.5 if n > 16 else 14, GREEN)
    w = max(1, n // 16)
    for x in (3, 12.5):                  # extension lines
        for y in range(int(4 * s), int(13 * s)):
            for k in range(w):
                px[y][int(x * s) + k] = INK
    y = int(10 * s)                      # dimension line
    for x in range(int(3 * s), int(13.5 * s)):
        for k in range(w):
            px[y + k][x] = INK
    head = int(2.5 * s)                  # arrow heads, filled triangles
    for i in range(head):
        for dy in range(-i // 2, i // 2 + 1):
            for k in range(w):
                px[y + dy + k][int(3 * s) + w + i] = INK
                px[y + dy + k][int(13.5 * s) - w - i - 1] = INK
    fill(6, 5, 10, 7.5, VALUE)           # the value text as a block
    return px


def bmp(px):
    n = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(struct.pack('BBBB', c[2], c[1], c[0], c[3]) for row in reversed(px) for c in row)
    row_bytes = ((n + 31) // 32) * 4
    mask = b''
    for row in reversed(px):
        bits = 0
        out = bytearray(row_bytes)
        for x, c in enumerate(row):
            if c[3] == 0:
                out[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(out)
    return header + xor + mask


def main(path):
    sizes = [16, 32, 48]
    images = [bmp(draw(n)) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, img in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'kx52.ico')
