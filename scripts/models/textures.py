"""The models' textures, drawn from seeded hashes so every run writes the same bytes. Colour
pictures are light greys that the material's colour tints; normal maps are tangent-space."""

import math

from gltf import write_png


def noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def grey(v, a=255):
    return (v, v, v, a)


def circuit(x, y):
    # Traces on a 4-pixel grid, some vias, and pads along a few rows.
    cell_x, cell_y = x // 4, y // 4
    v = 205 + 20 * noise(x, y, 1)
    if x % 4 == 1 and noise(cell_x, y // 16, 2) > 0.55:
        v = 255
    if y % 4 == 1 and noise(x // 16, cell_y, 3) > 0.6:
        v = 255
    if x % 8 in (3, 4) and y % 8 in (3, 4) and noise(x // 8, y // 8, 4) > 0.8:
        v = 120
    return grey(v)


def brushed(x, y):
    return grey(205 + 45 * (0.6 * noise(0, y, 5) + 0.4 * noise(x // 24, y, 6)))


def brushed_normal(x, y):
    slope = (noise(0, y, 5) - noise(0, y + 1, 5)) * 0.35
    return (128, 128 + slope * 127, 128 + 127 * math.sqrt(max(0.0, 1 - slope * slope)), 255)


def grain(x, y):
    return grey(228 + 27 * noise(x, y, 7))


def grain_normal(x, y):
    dx = (noise(x + 1, y, 7) - noise(x - 1, y, 7)) * 0.25
    dy = (noise(x, y + 1, 7) - noise(x, y - 1, 7)) * 0.25
    return (128 + dx * 127, 128 + dy * 127, 255, 255)


def perforated(x, y):
    # Round holes on a staggered grid: the dark is the inside of the case showing through.
    row = y // 8
    cx = (x + (4 if row % 2 else 0)) % 8 - 3.5
    cy = y % 8 - 3.5
    return grey(40 if cx * cx + cy * cy < 7.5 else 245)


def markings(x, y):
    # Lines of small print, a logo block and a corner triangle on a processor's lid.
    v = 238
    if 8 <= y < 20 and 10 <= x < 54 and noise(x // 3, y // 4, 8) > 0.25:
        v = 70
    for top in (28, 36, 44):
        if top <= y < top + 4 and 10 <= x < 10 + int(40 * noise(top, 0, 9) + 14) and x % 5 != 4:
            v = 90
    return grey(v)


def stripes(x, y):
    # Gold fingers of an edge connector: bright pads with dark gaps.
    return grey(70 if x % 8 < 2 else 250)


def fins(x, y):
    return grey(80 if y % 4 == 0 else 210 + 30 * noise(x // 6, y, 10))


def ribbon(x, y):
    return grey(150 if x % 4 == 0 else 230)


# Own colours of the detail meshes (sockets, slots, heatsinks): cells of a 4 x 4 palette,
# picked by texture coordinate, left to right and top to bottom.
PALETTE = [
    (22, 23, 26), (50, 53, 58), (170, 175, 182), (212, 167, 44),
    (200, 202, 206), (194, 122, 69), (235, 235, 235), (29, 60, 40),
    (200, 50, 45), (60, 110, 200), (120, 124, 130), (12, 12, 14),
    (90, 60, 30), (245, 215, 60), (40, 120, 70), (230, 120, 30),
]
CELLS = {"black": 0, "dark": 1, "aluminium": 2, "gold": 3, "silver": 4, "copper": 5, "white": 6, "pcb": 7,
         "red": 8, "blue": 9, "grey": 10, "hole": 11, "brown": 12, "yellow": 13, "green": 14, "orange": 15}


def cell_uv(name):
    i = CELLS[name]
    return ((i % 4 + 0.5) / 4, (i // 4 + 0.5) / 4)


def palette(x, y):
    r, g, b = PALETTE[(y // 4) * 4 + x // 4]
    return (r, g, b, 255)


TEXTURES = {
    "Circuit": (128, circuit), "BrushedMetal": (64, brushed), "BrushedMetalNormal": (64, brushed_normal),
    "PlasticGrain": (64, grain), "PlasticGrainNormal": (64, grain_normal), "Perforated": (32, perforated),
    "Markings": (64, markings), "Contacts": (32, stripes), "RadiatorFins": (32, fins), "Ribbon": (32, ribbon),
    "PartPalette": (16, palette),
}


def write_all(folder):
    for name, (size, pixel) in sorted(TEXTURES.items()):
        write_png(f"{folder}/{name}.png", size, size, pixel)
