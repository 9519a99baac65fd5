#!/usr/bin/env python3
"""Draws the lighting editor's pictures into assets/pictures: the colour picker's hue bar
and the two shades over its saturation and value area, and the icons of the part pages."""

import colorsys
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "pictures")


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, height - 1 - y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def byte(v):
    return max(0, min(255, round(v * 255)))


# Hue from the bottom (red) to the top, as the picker reads it.
write_png("RGB_Hue", 4, 256, lambda x, y: [byte(c) for c in colorsys.hsv_to_rgb(y / 255, 1, 1)] + [255])
# White fading out to the right: saturation grows from left to right.
write_png("RGB_White", 256, 4, lambda x, y: [255, 255, 255, 255 - x])
# Black fading out upwards: value grows from bottom to top.
write_png("RGB_Black", 4, 256, lambda x, y: [0, 0, 0, 255 - y])


def icon(name, inside):
    """A 48 px white icon on transparency; `inside(u, v)` is true on the shape (u, v in -1..1)."""
    def pixel(x, y):
        u, v = (x + 0.5) / 24 - 1, (y + 0.5) / 24 - 1
        return [255, 255, 255, 255 if inside(u, v) else 0]
    write_png(name, 48, 48, pixel)


def ring(u, v, r0, r1):
    return r0 <= math.hypot(u, v) <= r1


def frame(u, v, w, h, t):
    return abs(u) <= w and abs(v) <= h and not (abs(u) <= w - t and abs(v) <= h - t)


icon("RGB_IconCase", lambda u, v: frame(u, v, 0.55, 0.85, 0.14) or (abs(u) < 0.25 and abs(v - 0.5) < 0.06))
icon("RGB_IconFans", lambda u, v: ring(u, v, 0.72, 0.88) or ring(u, v, 0, 0.18)
     or (ring(u, v, 0.18, 0.72) and (math.atan2(v, u) * 3 / math.pi) % 2 < 0.6))
icon("RGB_IconMotherboard", lambda u, v: frame(u, v, 0.85, 0.85, 0.1)
     or (abs(u + 0.2) < 0.28 and abs(v - 0.2) < 0.28) or (abs(u - 0.5) < 0.08 and abs(v) < 0.6))
icon("RGB_IconCPUFan", lambda u, v: frame(u, v, 0.8, 0.8, 0.12) or ring(u, v, 0.3, 0.5))
icon("RGB_IconRAM", lambda u, v: frame(u, v, 0.9, 0.35, 0.1) or (abs(v + 0.5) < 0.1 and (u * 5) % 1 < 0.5 and abs(u) < 0.85))
icon("RGB_IconGPU", lambda u, v: frame(u, v, 0.9, 0.5, 0.1) or ring(u + 0.4, v, 0.15, 0.3) or ring(u - 0.3, v, 0.15, 0.3))
