#!/usr/bin/env python3
"""Draws the icons of the shop's menu into assets/pictures: one per shop page (Shop_Icon +
the page's name in assets/shop.json), white line drawings on transparency, so the menu's
colour tints them. Plain Python, no libraries; run from anywhere after changing a drawing
here; the outputs are committed.

Every drawing is a list of shapes on a 64-pixel square, (0, 0) its top left corner."""

import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per pixel and axis, for smooth edges
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
STROKE = 4.0


def write_png(path, rows):
    """rows: from the top, each a list of alpha values 0..1 of white pixels."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for a in row:
            raw += bytes((255, 255, 255, max(0, min(255, int(round(a * 255))))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- shapes: each is inside(x, y) -> bool ----

def box(x0, y0, x1, y1, r=0):
    """A filled rectangle with corners rounded by r."""
    def inside(x, y):
        qx = abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r)
        qy = abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= r
    return inside


def frame(x0, y0, x1, y1, r=0, w=STROKE):
    """The outline of a rectangle, w wide, inside its edges."""
    outer, inner = box(x0, y0, x1, y1, r), box(x0 + w, y0 + w, x1 - w, y1 - w, max(0, r - w))
    return lambda x, y: outer(x, y) and not inner(x, y)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, w=STROKE, gap_at=0.0, gap=0.0):
    """A circle of width w, open by `gap` degrees around the direction `gap_at` (degrees,
    clockwise from the right)."""
    def inside(x, y):
        off = abs((math.degrees(math.atan2(y - cy, x - cx)) - gap_at + 180) % 360 - 180)
        return off >= gap / 2 and abs(math.hypot(x - cx, y - cy) - r) <= w / 2
    return inside


def line(ax, ay, bx, by, w=STROKE):
    def inside(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9)))
        return math.hypot(px - dx * t, py - dy * t) <= w / 2
    return inside


def polyline(points, w=STROKE, closed=False):
    pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    segments = [line(ax, ay, bx, by, w) for (ax, ay), (bx, by) in pairs]
    return lambda x, y: any(s(x, y) for s in segments)


def blades(cx, cy, r0, r1, count, turn=0.0, width=0.55):
    """Fan blades between radii r0 and r1: `count` wedges, each `width` of its share."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r0 <= d <= r1:
            return False
        a = (math.atan2(y - cy, x - cx) / (2 * math.pi) * count + turn + (d - r0) / (r1 - r0) * 0.35) % 1
        return a < width
    return inside


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def fan(cx, cy, r):
    return [ring(cx, cy, r), blades(cx, cy, r * 0.3, r - 3, 5), disc(cx, cy, r * 0.22)]


def pins(x0, x1, y0, y1, count, vertical):
    """Short strokes evenly along a side: from y0 to y1 (vertical) or x0 to x1."""
    shapes = []
    for i in range(count):
        t = (i + 0.5) / count
        if vertical:
            x = x0 + (x1 - x0) * t
            shapes.append(line(x, y0, x, y1, 3))
        else:
            y = y0 + (y1 - y0) * t
            shapes.append(line(x0, y, x1, y, 3))
    return shapes


ICONS = {
    # a chip with pins on every side and the die in the middle
    "Processors": [frame(16, 16, 48, 48, 4), box(25, 25, 39, 39, 2)]
    + pins(18, 46, 8, 14, 4, True) + pins(18, 46, 50, 56, 4, True)
    + pins(8, 14, 18, 46, 4, False) + pins(50, 56, 18, 46, 4, False),
    # a board with its socket, memory slots and an expansion slot
    "Motherboards": [frame(6, 8, 58, 56, 4), frame(14, 16, 32, 34, 2, 3.5),
                     line(40, 16, 40, 36, 3.5), line(47, 16, 47, 36, 3.5), line(14, 45, 48, 45, 4.5),
                     disc(51, 45, 2.5)],
    # a module with its chips and contacts along the bottom, the notch left of centre
    "Memory": [minus(frame(4, 18, 60, 46, 3), box(24, 42, 28, 47)), box(10, 24, 18, 34, 1), box(22, 24, 30, 34, 1),
               box(34, 24, 42, 34, 1), box(46, 24, 54, 34, 1)] + pins(6, 58, 46, 53, 9, True),
    # a card with two fans and its bracket
    "GraphicsCards": [frame(4, 14, 56, 46, 4), line(60, 10, 60, 54, 4), line(8, 51, 34, 51, 4)]
    + fan(20, 30, 10) + fan(41, 30, 10),
    # a tower: the front with its power button, drive bay and vents
    "Cases": [frame(16, 4, 48, 60, 5), ring(32, 14, 4, 3), line(23, 26, 41, 26, 3.5), line(23, 34, 41, 34, 3),
              line(23, 40, 41, 40, 3), line(23, 46, 41, 46, 3), line(18, 60, 22, 63, 3), line(46, 60, 42, 63, 3)],
    # a flat drive and an M.2 stick beside it
    "SSD": [frame(4, 12, 34, 52, 4), box(10, 22, 28, 30, 1), line(10, 40, 22, 40, 3),
            frame(42, 6, 58, 58, 3, 3.5), box(46, 16, 54, 26, 1), box(46, 32, 54, 42, 1), line(46, 52, 54, 52, 3)],
    # a disk drive from above: the platter, its spindle and the arm
    "HDD": [frame(10, 4, 54, 60, 5), ring(32, 27, 14, 3.5), disc(32, 27, 3), line(46, 50, 36, 31, 4),
            disc(46, 50, 3.5)],
    # a power supply with its fan and the lightning bolt of its socket
    "PowerSupplies": [frame(4, 12, 60, 52, 4), ring(24, 32, 12, 3.5), blades(24, 32, 3, 9, 4),
                      polyline([(50, 20), (43, 33), (51, 33), (44, 45)], 3.5)],
    # a tower cooler: fins over the heat pipes, the fan in front
    "Coolers": [line(10, 6, 10, 46, 3), line(54, 6, 54, 46, 3)] + [line(10, y, 54, y, 2.5) for y in range(8, 46, 6)]
    + [line(24, 46, 24, 58, 3.5), line(40, 46, 40, 58, 3.5), line(16, 58, 48, 58, 4)],
    # a fan in its square frame with the screw holes
    "Fans": [frame(4, 4, 60, 60, 6), ring(10.5, 10.5, 2.5, 2), ring(53.5, 10.5, 2.5, 2), ring(10.5, 53.5, 2.5, 2),
             ring(53.5, 53.5, 2.5, 2)] + fan(32, 32, 22),
    # a side panel with its window and the thumb screws
    "CaseParts": [frame(12, 4, 52, 60, 4), frame(19, 12, 45, 44, 2, 3), disc(20, 52, 3), disc(44, 52, 3),
                  line(52, 20, 60, 20, 3.5), line(52, 40, 60, 40, 3.5)],
    # a screwdriver crossed with an open-ended spanner
    "Tools": [line(10, 54, 26, 38, 8), line(26, 38, 48, 16, 3.5), line(44, 12, 52, 20, 3),
              line(20, 20, 44, 44, 5.5), ring(14, 14, 9, 5, 225, 80), ring(50, 50, 9, 5, 45, 80)],
    # a star sticker with its corner peeling
    "Stickers": [polyline([(32 + 24 * math.sin(math.pi * k / 5) * (1 if k % 2 == 0 else 0.45),
                            33 - 24 * math.cos(math.pi * k / 5) * (1 if k % 2 == 0 else 0.45)) for k in range(10)],
                          3.5, closed=True), polyline([(44, 52), (54, 44), (46, 42)], 3, closed=True)],
}


def draw(shapes):
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            hits = sum(1 for sj in range(SAMPLES) for si in range(SAMPLES)
                       if any(s(i + (si + 0.5) / SAMPLES, j + (sj + 0.5) / SAMPLES) for s in shapes))
            row.append(hits / (SAMPLES * SAMPLES))
        rows.append(row)
    return rows


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, shapes in ICONS.items():
        write_png(os.path.join(OUT, "Shop_Icon" + name + ".png"), draw(shapes))
