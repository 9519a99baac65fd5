#!/usr/bin/env python3
"""Draws the widget theme's pictures into assets/pictures: the nine-slice faces (ui_*) of
panels, buttons (raised and pressed), fields and the money pill, and the icons of the case
view's buttons. Greys and white, so a widget's colour tints them. Plain Python, no libraries;
run from the repository's top folder after changing a picture here; the outputs are committed.

The nine-slice pictures are 64 pixels square with 24-pixel corners (engine/ui/Theme.cpp
counts on both)."""

import math
import os
import struct
import zlib

SIZE = 64
CORNER = 24
OUT = "assets/pictures"
SAMPLES = 4  # per pixel and axis, for smooth edges


def write_png(path, size, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def render(shade):
    """shade(x, y) -> (grey, alpha) at a point in pixels from the top left; averaged over
    sub-samples."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            grey = alpha = 0.0
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    g, a = shade(i + (si + 0.5) / SAMPLES, j + (sj + 0.5) / SAMPLES)
                    grey += g * a
                    alpha += a
            n = SAMPLES * SAMPLES
            row.append((grey / alpha if alpha else 1, grey / alpha if alpha else 1, grey / alpha if alpha else 1,
                        alpha / n))
        rows.append(row)
    return rows


def face(top, bottom, rim, lip=0, lip_grey=0.55, inset_shadow=0, shift=0):
    """A rounded face: a vertical gradient from `top` to `bottom`, a darker rim of `rim`
    pixels, a darker lip of `lip` pixels along the bottom (a raised button's edge), a shadow
    along the top inside (a field's inset), the face moved down by `shift` (pressed)."""
    r = CORNER - 2

    def shade(x, y):
        d = rounded_box(x, y, 1, 1 + shift, SIZE - 1, SIZE - 1, r)
        if d > 0:
            return 1, 0
        inner = rounded_box(x, y, 1, 1 + shift, SIZE - 1, SIZE - 1 - lip, r)
        t = (y - 1) / (SIZE - 2)
        grey = top + (bottom - top) * t
        if lip and inner > 0:
            grey = lip_grey
        elif -inner < rim:
            grey *= 0.78
        if inset_shadow and y < 1 + shift + inset_shadow and inner <= 0:
            grey *= 0.7 + 0.3 * (y - 1 - shift) / inset_shadow
        return grey, 1.0

    return render(shade)


def icon(strokes, width=5.5, rings=()):
    """White strokes on clear: line segments (x0, y0, x1, y1) and ring arcs
    (cx, cy, radius, gap_centre_degrees, gap_degrees) of the given width, in pixels."""

    def shade(x, y):
        d = min([segment(x, y, *s) for s in strokes] or [1e9])
        for cx, cy, radius, gap_at, gap in rings:
            angle = math.degrees(math.atan2(y - cy, x - cx))
            off = abs((angle - gap_at + 180) % 360 - 180)
            if off > gap / 2:
                d = min(d, abs(math.hypot(x - cx, y - cy) - radius))
        a = max(0.0, min(1.0, width / 2 - d + 0.5))
        return 1, a

    return render(shade)


PICTURES = {
    "ui_panel": lambda: face(1.0, 0.9, 2),
    "ui_button": lambda: face(1.0, 0.84, 0, lip=5),
    "ui_button_pressed": lambda: face(0.8, 0.88, 0, shift=4, inset_shadow=6),
    "ui_field": lambda: face(0.92, 1.0, 2, inset_shadow=7),
    "ui_money": lambda: face(1.0, 0.86, 3),
    # the case view's buttons
    "icon_take": lambda: icon([(14, 26, 50, 26), (14, 26, 14, 52), (50, 26, 50, 52), (14, 52, 50, 52),
                               (24, 26, 24, 16), (24, 16, 40, 16), (40, 16, 40, 26)]),
    "icon_install": lambda: icon([(32, 8, 32, 38), (20, 26, 32, 38), (44, 26, 32, 38), (12, 46, 12, 56),
                                  (12, 56, 52, 56), (52, 56, 52, 46)]),
    "icon_remove": lambda: icon([(32, 40, 32, 8), (20, 20, 32, 8), (44, 20, 32, 8), (12, 46, 12, 56),
                                 (12, 56, 52, 56), (52, 56, 52, 46)]),
    "icon_power": lambda: icon([(32, 8, 32, 30)], rings=[(32, 35, 20, -90, 70)]),
    "icon_back": lambda: icon([(12, 32, 52, 32), (12, 32, 28, 16), (12, 32, 28, 48)]),
    "icon_lighting": lambda: icon([(25, 37, 26, 46), (39, 37, 38, 46), (25, 47, 39, 47), (27, 54, 37, 54),
                                   (32, 4, 32, 8), (10, 24, 14, 24), (50, 24, 54, 24), (16, 9, 19, 12),
                                   (48, 9, 45, 12)], width=4.5, rings=[(32, 26, 13, 90, 64)]),
    "icon_paint": lambda: icon([(10, 10, 44, 10), (44, 10, 44, 24), (44, 24, 10, 24), (10, 24, 10, 10),
                                (44, 17, 52, 17), (52, 17, 52, 32), (52, 32, 32, 32), (32, 32, 32, 56)]),
    "icon_photo": lambda: icon([(8, 20, 56, 20), (56, 20, 56, 52), (56, 52, 8, 52), (8, 52, 8, 20),
                                (22, 20, 26, 12), (26, 12, 38, 12), (38, 12, 42, 20)], width=5,
                               rings=[(32, 36, 9, 0, 0)]),
    "icon_done": lambda: icon([(12, 34, 26, 48), (26, 48, 52, 18)], width=7),
    "icon_close": lambda: icon([(16, 16, 48, 48), (48, 16, 16, 48)], width=6.5),
    "icon_menu": lambda: icon([(12, 18, 52, 18), (12, 32, 52, 32), (12, 46, 52, 46)], width=6),
    "icon_coin": lambda: icon([(28, 22, 40, 22), (24, 32, 38, 32), (28, 42, 40, 42), (26, 20, 26, 44)], width=4.5,
                              rings=[(32, 32, 24, 0, 0)]),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, draw in PICTURES.items():
        write_png(os.path.join(OUT, name + ".png"), SIZE, draw())
