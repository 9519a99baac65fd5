"""One builder per kind of visual piece. A builder gets the piece's box (its MeshFilter size,
in the object's own space, centred) and a context that places the template's other objects
relative to it, and returns the mesh and the name of its material preset."""

import math

from meshes import (Mesh, axes_swapped, blade, box, cone, cylinder, fin, moved, plate_with_holes, rotated_about,
                    sphere)
from textures import cell_uv

# Materials: metallic, roughness, textures. Presets marked "own" carry their own colours
# (the palette); the others are tinted by the template's colour.
MATERIALS = {
    "painted": dict(metallic=0.15, roughness=0.45, texture="PlasticGrain", normal="PlasticGrainNormal"),
    "plastic": dict(metallic=0.0, roughness=0.6, texture="PlasticGrain", normal="PlasticGrainNormal"),
    "vented": dict(metallic=0.15, roughness=0.5, texture="Perforated"),
    "metal": dict(metallic=1.0, roughness=0.35, texture="BrushedMetal", normal="BrushedMetalNormal"),
    "polished": dict(metallic=1.0, roughness=0.2, texture="BrushedMetal", normal="BrushedMetalNormal"),
    "glass": dict(metallic=0.0, roughness=0.03, transparent=True),
    "pcb": dict(metallic=0.1, roughness=0.4, texture="Circuit"),
    "parts": dict(metallic=0.35, roughness=0.45, texture="PartPalette", own=True),
    "contacts": dict(metallic=1.0, roughness=0.25, texture="Contacts"),
    "markings": dict(metallic=0.6, roughness=0.35, texture="Markings"),
    "fins": dict(metallic=0.8, roughness=0.45, texture="RadiatorFins"),
    "ribbon": dict(metallic=0.0, roughness=0.55, texture="Ribbon"),
    "paste": dict(metallic=0.3, roughness=0.5),
    "label": dict(metallic=0.0, roughness=0.4, texture="Markings"),
}

PLAIN = (0.01, 0.01)  # a texel of every tiled texture that is plain


def thin_axis(size):
    return min(range(3), key=lambda i: size[i])


def long_axis(size):
    return max(range(3), key=lambda i: size[i])


def onto_axis(mesh, axis):
    """A mesh built turning about Y, turned to turn about `axis`, its plane the other two."""
    order = [0, 0, 0]
    others = [i for i in range(3) if i != axis]
    order[others[0]], order[axis], order[others[1]] = 0, 1, 2
    return axes_swapped(mesh, tuple(order))


def canonical(build, size, thin, long_):
    """Builds with the thin axis as Y and the long one as Z, then turns it onto the piece."""
    other = 3 - thin - long_
    local = [0, 0, 0]
    local[0], local[1], local[2] = size[other], size[thin], size[long_]
    m = build(tuple(local))
    order = [0, 0, 0]
    order[other], order[thin], order[long_] = 0, 1, 2
    return axes_swapped(m, tuple(order))


# ---- cases -------------------------------------------------------------------------------

def case_top(s, ctx):
    m = box(Mesh(), (0, 0, 0), s, tile=0.02)
    top = s[1] / 2
    front = -s[2] / 2
    # The buttons stand on the top: their undersides are never seen.
    cylinder(m, (0, top + 0.002, front + 0.035), 0.009, 0.004, segments=16, uv_cell=PLAIN, caps=(1,))
    cylinder(m, (0, top + 0.001, front + 0.035), 0.012, 0.002, inner=0.0105, segments=16, uv_cell=PLAIN, caps=(1,))
    cylinder(m, (0.025, top + 0.0015, front + 0.035), 0.004, 0.003, segments=10, uv_cell=PLAIN, caps=(1,))
    return m, "vented"


def case_bottom(s, ctx):
    m = box(Mesh(), (0, 0, 0), s)
    for x in (-1, 1):
        for z in (-1, 1):
            cylinder(m, (x * (s[0] / 2 - 0.03), -s[1] / 2 - 0.005, z * (s[2] / 2 - 0.04)), 0.014, 0.01, segments=12,
                     caps=(-1,))
    drive = ctx.relative("HDD Slot 0")
    if drive:
        # An open drive cage: four posts and the rails the drive slides on, so the board
        # behind it still shows.
        width, depth, height = 0.106, 0.15, drive[1] + 0.02
        for x in (-1, 1):
            for z in (-1, 1):
                box(m, (drive[0] + x * width / 2, s[1] / 2 + height / 2, drive[2] + z * depth / 2), (0.004, height, 0.008))
            for y in (drive[1] - 0.015, drive[1] + 0.015):
                box(m, (drive[0] + x * (width / 2 - 0.004), y, drive[2]), (0.008, 0.002, depth))
    return m, "painted"


def case_back(s, ctx):
    m = box(Mesh(), (0, 0, 0), s, tile=0.02)
    if s[0] > 0.1 and s[1] > 0.13:
        cylinder(m, (0, s[1] / 2 - 0.07, -s[2] / 2 - 0.001), 0.058, 0.002, axis=2, inner=0.054, segments=20,
                 uv_cell=PLAIN, caps=(-1,))
    return m, "vented"


def case_side_strip(s, ctx):
    return box(Mesh(), (0, 0, 0), s), "painted"


def case_tray(s, ctx):
    board = ctx.relative("Motherboard Slot") or (0, 0, 0)
    holes = []
    # Cable holes along the board's front edge and below it, and the cut-out behind the socket.
    for i in range(3):
        holes.append((board[1] + 0.09 - i * 0.08, board[2] - 0.14, 0.05, 0.018))
    holes.append((board[1] + 0.07, board[2] - 0.01, 0.09, 0.08))
    holes = [h for h in holes if abs(h[0]) + h[2] / 2 < s[1] / 2 - 0.01 and abs(h[1]) + h[3] / 2 < s[2] / 2 - 0.01]
    m = plate_with_holes(Mesh(), (0, 0, 0), s, 0, [(h[0], h[1], h[2], h[3]) for h in holes], rim=0.0015)
    return m, "painted"


def glass(s, ctx):
    return box(Mesh(), (0, 0, 0), s), "glass"


def screw(s, ctx):
    m = Mesh()
    r = s[1] / 2
    cylinder(m, (0, 0, 0), r, s[0] * 0.4, axis=0, segments=10, uv_cell=PLAIN)
    # The grip: three bars through the head stand out as six ridges round it.
    for i in range(3):
        a = i / 6 * 2 * math.pi
        grip = box(Mesh(), (0, 0, 0), (s[0] * 0.4, 2 * r + 0.0012, 0.0012), uv_cell=PLAIN)
        m.add(rotated_about(grip, 0, a))
    cylinder(m, (s[0] * 0.3, 0, 0), r * 0.35, s[0] * 0.3, axis=0, segments=6, uv_cell=PLAIN, caps=(1,))
    return m, "polished"


def front_panel(s, ctx):
    m = Mesh()
    border = 0.014
    w, h, d = s
    box(m, (0, 0, 0.001), (w - 2 * border, h - 2 * border, d - 0.002), tile=0.02)
    for x in (-1, 1):
        box(m, (x * (w / 2 - border / 2), 0, 0), (border, h, d), uv_cell=PLAIN)
    for y in (-1, 1):
        box(m, (0, y * (h / 2 - border / 2), 0), (w - 2 * border, border, d), uv_cell=PLAIN)
    box(m, (0, 0, -d / 2 - 0.0008), (0.004, h - 2 * border - 0.03, 0.0016), uv_cell=PLAIN)
    return m, "vented"


def side_panel(s, ctx):
    m = box(Mesh(), (0, 0, 0), s)
    for z in (-1, 1):
        box(m, (0, 0, z * (s[2] / 2 - 0.004)), (s[0] + 0.003, s[1] - 0.02, 0.008))
    return m, "painted"


def psu_shell(s, ctx):
    m = Mesh()
    w, h, d = s
    t = 0.002
    holes = [(-w / 2 + 0.05, -d / 2 + 0.06 + i * 0.07, 0.03, 0.045) for i in range(3)]
    holes = [(hz, hx, hd, hw) for hx, hz, hw, hd in holes]
    plate_with_holes(m, (0, h / 2 - t / 2, 0), (w, t, d), 1, holes, rim=0.001)
    box(m, (0, 0, -d / 2 + t / 2), (w, h, t))
    for x in (-1, 1):
        box(m, (x * (w / 2 - t / 2), 0, 0), (t, h, d))
    box(m, (-w / 2 - 0.0005, 0, -d / 2 + 0.08), (0.001, 0.03, 0.08), uv_cell=PLAIN)
    return m, "painted"


def pci_cover(s, ctx):
    w, h, d = s
    holes = [(-w / 2 + 0.02 + i * 0.014, 0, 0.009, h * 0.45) for i in range(6)]
    m = plate_with_holes(Mesh(), (0, 0, 0), s, 2, holes)
    box(m, (w / 2 - 0.004, 0, d / 2 + 0.004), (0.008, h, 0.002))
    return m, "metal"


# ---- boards ------------------------------------------------------------------------------

def board_components(s, ctx):
    """Sockets, slots, heatsinks, capacitors and the port cover, on the board's -X face."""
    m = Mesh()
    face = -s[0] / 2
    half_y, half_z = s[1] / 2, s[2] / 2

    def part(y, z, size, cell, lift=0.0):
        # Every part stands on the board or on another part: its underside is never seen.
        box(m, (face - size[0] / 2 - lift, y, z), size, uv_cell=cell_uv(cell), skip=((0, 1),))

    def inside(y, z, dy, dz):
        return abs(y) + dy / 2 <= half_y - 0.003 and abs(z) + dz / 2 <= half_z - 0.003

    cpu = ctx.relative("CPU Slot")
    if cpu:
        y, z = cpu[1], cpu[2]
        part(y, z, (0.004, 0.046, 0.046), "black")
        for dy, dz, sy, sz in ((0.021, 0, 0.004, 0.046), (-0.021, 0, 0.004, 0.046), (0, 0.021, 0.046, 0.004),
                               (0, -0.021, 0.046, 0.004)):
            part(y + dy, z + dz, (0.0012, sy, sz), "silver", 0.004)
        part(y, z, (0.0005, 0.036, 0.036), "gold", 0.0)
        # Power stage heatsinks above and in front of the socket, finned.
        for hy, hz, sy, sz, along in ((y + 0.045, z - 0.008, 0.016, 0.06, 2), (y - 0.004, z - 0.047, 0.066, 0.016, 1)):
            if inside(hy, hz, sy, sz):
                part(hy, hz, (0.006, sy, sz), "aluminium")
                count = int((sz if along == 2 else sy) / 0.006)
                for i in range(count):
                    step = -((sz if along == 2 else sy) / 2) + 0.003 + i * 0.006
                    fy, fz = (hy, hz + step) if along == 2 else (hy + step, hz)
                    part(fy, fz, (0.008, sy if along == 2 else 0.0015, 0.0015 if along == 2 else sz), "aluminium",
                         0.006)
        # Capacitors beside the power stages.
        for i in range(6):
            cy, cz = y - 0.03 + i * 0.012, z - 0.066
            if inside(cy, cz, 0.008, 0.008):
                cylinder(m, (face - 0.005, cy, cz), 0.003, 0.01, axis=0, segments=8, uv_cell=cell_uv("dark"),
                         caps=False)
                # The can's top is its silver lid.
                cylinder(m, (face - 0.01, cy, cz), 0.003, 0.0, axis=0, segments=8, uv_cell=cell_uv("silver"),
                         caps=(-1,), walls=False)
    for i in range(8):
        ram = ctx.relative(f"RAM Slot {i}")
        if ram:
            part(ram[1], ram[2], (0.007, 0.142, 0.0065), "black" if i % 2 == 0 else "dark")
            part(ram[1], ram[2], (0.0075, 0.128, 0.0016), "hole")
    for i in range(4):
        gpu = ctx.relative(f"GPU Slot {i}")
        if gpu and inside(gpu[1], gpu[2] + 0.052, 0.008, 0.09):
            part(gpu[1], gpu[2] + 0.052, (0.009, 0.0075, 0.09), "black")
            part(gpu[1], gpu[2] + 0.052, (0.0095, 0.0022, 0.084), "hole")
            part(gpu[1], gpu[2] + 0.0995, (0.009, 0.008, 0.006), "grey")
    for i in range(4):
        m2 = ctx.relative(f"M2 Slot {i}")
        if m2:
            part(m2[1], m2[2] - 0.042, (0.0045, 0.024, 0.006), "black")
            cylinder(m, (face - 0.002, m2[1], m2[2] + 0.041), 0.0025, 0.004, axis=0, segments=8,
                     uv_cell=cell_uv("gold"), caps=(-1,))
    for i in range(4):
        usb = ctx.relative(f"USB Slot {i}")
        if usb:
            part(usb[1], usb[2], (0.006, 0.01, 0.02), "black")
    # The port cover at the back edge, the power plug at the front, the chipset's heatsink,
    # the battery and the screw holes.
    if inside(half_y - 0.075, half_z - 0.013, 0.13, 0.022):
        part(half_y - 0.075, half_z - 0.013, (0.026, 0.13, 0.022), "dark")
        for i in range(6):
            part(half_y - 0.02 - i * 0.02, half_z - 0.013, (0.0265, 0.0025, 0.023), "grey")
    if cpu and inside(cpu[1] + 0.02, -half_z + 0.01, 0.05, 0.01):
        part(cpu[1] + 0.02, -half_z + 0.01, (0.014, 0.05, 0.008), "black")
    gpus = [g for g in (ctx.relative(f"GPU Slot {i}") for i in range(4)) if g]
    chip_y = (min(g[1] for g in gpus) - 0.035) if gpus else -half_y + 0.05
    if inside(chip_y, 0.045, 0.04, 0.04):
        part(chip_y, 0.045, (0.008, 0.04, 0.04), "aluminium")
        part(chip_y, 0.045, (0.0005, 0.022, 0.03), "red", 0.008)
    if gpus and inside(gpus[0][1] - 0.03, -0.06, 0.02, 0.02):
        cylinder(m, (face - 0.001, gpus[0][1] - 0.03, -0.06), 0.01, 0.002, axis=0, segments=16,
                 uv_cell=cell_uv("silver"), caps=(-1,))
    for y in (-1, 1):
        for z in (-1, 1):
            cylinder(m, (face - 0.0002, y * (half_y - 0.007), z * (half_z - 0.007)), 0.004, 0.0004, axis=0,
                     segments=10, uv_cell=cell_uv("silver"), caps=(-1,), walls=False)
    return m, "parts"


def pcb(s, ctx):
    return box(Mesh(), (0, 0, 0), s, tile=0.04), "pcb"


# ---- processors --------------------------------------------------------------------------

def heat_spreader(s, ctx):
    m = Mesh()
    t, h, w = s
    box(m, (t * 0.2, 0, 0), (t * 0.6, h, w), tile=0.03)
    box(m, (-t * 0.2, 0, 0), (t * 0.6, h - 0.006, w - 0.006), tile=0.03)
    for dy in (-1, 1):
        box(m, (t * 0.2, dy * (h / 2 - 0.0012), 0), (t * 0.65, 0.0024, 0.006), uv_cell=PLAIN)
    return m, "polished"


def markings(s, ctx):
    return box(Mesh(), (0, 0, 0), s, tile=max(s)), "markings"


# ---- coolers -----------------------------------------------------------------------------

def fin_stack(s, ctx):
    m = Mesh()
    count = max(2, int(s[0] / 0.005))
    for i in range(count):
        x = -s[0] / 2 + (i + 0.5) * s[0] / count
        fin(m, (x, 0, 0), (0.0005, s[1], s[2]), 0, tile=0.04)
    return m, "metal"


def cooler_top(s, ctx):
    m = box(Mesh(), (0, 0, 0), (s[0] * 0.6, s[1], s[2]))
    box(m, (-s[0] * 0.45, 0, 0), (s[0] * 0.4, s[1] - 0.006, s[2] - 0.006))
    box(m, (-s[0] * 0.7, 0, 0), (0.0004, s[1] * 0.5, 0.006), uv_cell=PLAIN)
    return m, "metal"


def copper_base(s, ctx):
    m = box(Mesh(), (0, 0, 0), s, tile=0.02)
    box(m, (-s[0] * 0.9, 0, 0), (s[0] * 0.8, 0.09, 0.012), uv_cell=PLAIN)
    return m, "polished"


def fan_frame(s, ctx, round_only=False):
    axis = thin_axis(s)
    side = max(s)
    depth = s[axis]

    def build(c):
        m = Mesh()
        r = side * 0.47
        cylinder(m, (0, 0, 0), r + 0.002, depth, axis=1, inner=r, segments=24)
        if not round_only:
            wall = 0.003
            for sign in (-1, 1):
                box(m, (sign * (side / 2 - wall / 2), 0, 0), (wall, depth, side))
                box(m, (0, 0, sign * (side / 2 - wall / 2)), (side, depth, wall))
            for x in (-1, 1):
                for z in (-1, 1):
                    # A corner's outer sides lie inside the walls.
                    cx, cz = x * (side / 2 - 0.009), z * (side / 2 - 0.009)
                    box(m, (cx, 0, cz), (0.016, depth, 0.016), skip=((0, x), (2, z)))
            # Struts from the motor mount to the frame, at the back, their ends inside the two.
            for i in range(4):
                a = math.pi / 4 + i * math.pi / 2
                bar = box(Mesh(), (r / 2, 0, 0), (r, min(depth, 0.003), 0.003), skip=((0, 1), (0, -1)))
                strut = moved(rotated_about(bar, 1, a), (0, -depth / 2 + min(depth, 0.003) / 2, 0))
                m.add(strut)
            cylinder(m, (0, -depth / 2 + 0.002, 0), side * 0.16, 0.004, segments=16)
        return m

    return onto_axis(build(None), axis), "plastic"


def round_fan_frame(s, ctx):
    return fan_frame(s, ctx, round_only=True)


def fan_hub(s, ctx):
    m = Mesh()
    r, h = s[0] / 2, s[1]
    cylinder(m, (0, 0, 0), r, h, segments=16)
    # The stickers on both faces, printed on the hub.
    cylinder(m, (0, h / 2 + 0.0003, 0), r * 0.8, 0.0006, segments=16, uv_cell=PLAIN, caps=(1,), walls=False)
    cylinder(m, (0, -h / 2 - 0.0003, 0), r * 0.8, 0.0006, segments=16, uv_cell=PLAIN, caps=(-1,), walls=False)
    return m, "plastic"


def fan_blade(s, ctx):
    return blade(Mesh(), s[0] / 2, s[2], s[1], root=-s[0] / 2, segments=4), "plastic"


def fan_disc(s, ctx):
    """A rotor drawn whole: the hub and seven blades, turning about its thin axis."""
    axis = thin_axis(s)
    radius = max(s) / 2

    def build():
        m = Mesh()
        cylinder(m, (0, 0, 0), radius * 0.32, max(s[axis], 0.003) * 2, segments=16)
        for i in range(7):
            m.add(rotated_about(blade(Mesh(), radius * 0.95, radius * 0.45, 0.0012, root=radius * 0.3, segments=3), 1,
                                i * 2 * math.pi / 7))
        return m

    return onto_axis(build(), axis), "plastic"


# ---- graphics cards ----------------------------------------------------------------------

def gpu_shroud(s, ctx):
    m = Mesh()
    w, h, d = s
    plate = 0.005
    box(m, (0, -h / 2 + plate / 2, 0), (w, plate, d))
    box(m, (0, h / 2 - 0.001, 0), (w, 0.002, d), uv_cell=PLAIN)
    count = int(d / 0.0048)
    for i in range(count):
        z = -d / 2 + (i + 0.5) * d / count
        fin(m, (0, 0, z), (w - 0.006, h - plate - 0.002, 0.0005), 2, uv_cell=PLAIN)
    for name in ("Fan 0", "Fan 1", "Fan 2"):
        fan = ctx.relative(name)
        if fan:
            cylinder(m, (fan[0], -h / 2 - 0.0015, fan[2]), 0.05, 0.003, inner=0.047, segments=24, caps=(-1,))
    for x in (-1, 1):
        box(m, (x * (w / 2 - 0.0015), -h / 2 - 0.002, 0), (0.003, 0.004, d))
    return m, "plastic"


def backplate(s, ctx):
    w, t, d = s
    holes = [(-d / 2 + 0.03 + i * 0.018, w * 0.2, 0.01, 0.03) for i in range(4)]
    m = plate_with_holes(Mesh(), (0, 0, 0), s, 1, holes)
    box(m, (-w * 0.25, t / 2 + 0.0003, 0), (0.012, 0.0006, d * 0.6), uv_cell=PLAIN)
    return m, "metal"


def bracket(s, ctx):
    w, h, d = s
    ports = [(-w / 2 + 0.02 + i * 0.018, -h * 0.2, 0.013, 0.006) for i in range(4)]
    vents = [(-w / 2 + 0.02 + i * 0.018, h * 0.22, 0.012, 0.008) for i in range(5)]
    m = plate_with_holes(Mesh(), (0, 0, 0), s, 2, ports + vents)
    box(m, (-w / 2 - 0.004, 0, -0.004), (0.002, h, 0.01))
    return m, "metal"


def contacts(s, ctx):
    thin, long_ = thin_axis(s), long_axis(s)
    return canonical(lambda c: box(Mesh(), (0, 0, 0), c, tile=0.008), s, thin, long_), "contacts"


# ---- memory, drives, power ---------------------------------------------------------------

def ram_pcb(s, ctx):
    m = Mesh()
    box(m, (0, 0, 0), (s[0], s[1], 0.0012), tile=0.03)
    for side in (-1, 1):
        for i in range(8):
            y = -s[1] / 2 + (i + 0.5) * s[1] / 8
            box(m, (-s[0] * 0.1, y, side * 0.0013), (s[0] * 0.4, s[1] / 8 - 0.003, 0.0014), uv_cell=PLAIN,
                skip=((2, -side),))
    return m, "pcb"


def ram_spreader(s, ctx):
    m = Mesh()
    for side in (-1, 1):
        box(m, (0, 0, side * (s[2] / 2 - 0.0004)), (s[0], s[1], 0.0008))
        box(m, (-s[0] * 0.1, 0, side * (s[2] / 2 + 0.0002)), (s[0] * 0.3, s[1] * 0.7, 0.0004), uv_cell=PLAIN)
    count = 14
    for i in range(count):
        y = -s[1] / 2 + (i + 0.5) * s[1] / count
        box(m, (-s[0] / 2 - 0.0015, y, 0), (0.003, s[1] / count * 0.6, s[2]))
    return m, "metal"


def psu_body(s, ctx):
    m = Mesh()
    w, h, d = s
    t = 0.0015
    for y in (-1, 1):
        face = (w, t, d)
        if y < 0:
            plate_with_holes(m, (0, -h / 2 + t / 2, 0), face, 1, [(0, 0, 0.116, 0.116)])
        else:
            box(m, (0, h / 2 - t / 2, 0), face)
    for x in (-1, 1):
        box(m, (x * (w / 2 - t / 2), 0, 0), (t, h, d))
    box(m, (0, 0, -d / 2 + t / 2), (w, h, t))
    vents = [(-w / 2 + 0.012 + i * 0.01, h * 0.22, 0.006, 0.03) for i in range(9)]
    plate_with_holes(m, (0, 0, d / 2 - t / 2), (w, h, t), 2, vents + [(w * 0.3, -h * 0.15, 0.03, 0.022)])
    box(m, (w * 0.3, -h * 0.15, d / 2 - 0.008), (0.03, 0.022, 0.002), uv_cell=PLAIN)
    box(m, (w * 0.12, -h * 0.2, d / 2 + 0.002), (0.008, 0.012, 0.004), uv_cell=PLAIN)
    # The fan grille: rings and two bars over the opening. The rings' inner sides face the fan,
    # and the smaller ones need fewer segments to look as round.
    for r in (0.056, 0.045, 0.034, 0.023, 0.012):
        cylinder(m, (0, -h / 2 - 0.001, 0), r, 0.0012, inner=r - 0.0012, segments=max(8, round(r / 0.0028)),
                 uv_cell=PLAIN, caps=(-1,))
    for a in (0, math.pi / 2):
        m.add(rotated_about(box(Mesh(), (0, -h / 2 - 0.001, 0), (0.116, 0.0012, 0.0015), uv_cell=PLAIN), 1, a))
    box(m, (w / 2 + 0.0004, 0, 0), (0.0008, h * 0.6, d * 0.5), uv_cell=PLAIN)
    return m, "painted"


def ssd(s, ctx):
    m = Mesh()
    box(m, (0, 0, 0), (s[0], s[1] - 0.002, s[2] - 0.002))
    for y in (-1, 1):
        box(m, (0, y * (s[1] / 2 - 0.0015), 0), (s[0], 0.003, s[2]))
    box(m, (-s[0] / 2 - 0.0002, 0, -s[2] * 0.05), (0.0004, s[1] * 0.7, s[2] * 0.6), uv_cell=PLAIN)
    box(m, (0, 0, s[2] / 2 + 0.001), (s[0] * 0.5, s[1] * 0.5, 0.002), uv_cell=PLAIN)
    return m, "metal"


def hdd(s, ctx):
    m = Mesh()
    w, h, d = s
    box(m, (0, -h * 0.05, 0), (w, h * 0.9, d))
    box(m, (0, h / 2 - h * 0.05, 0), (w - 0.006, h * 0.1, d - 0.006))
    cylinder(m, (0, h / 2 + 0.0005, -d * 0.12), 0.016, 0.001, segments=16, uv_cell=PLAIN, caps=(1,))
    for x in (-1, 1):
        for z in (-1, 1):
            cylinder(m, (x * (w / 2 - 0.007), h / 2 + 0.0005, z * (d / 2 - 0.007)), 0.002, 0.001, segments=6,
                     uv_cell=PLAIN, caps=(1,))
    box(m, (0, -h / 2 - 0.0006, d * 0.1), (w * 0.8, 0.0012, d * 0.6), uv_cell=PLAIN)
    box(m, (0, -h * 0.2, d / 2 + 0.002), (w * 0.45, h * 0.3, 0.004), uv_cell=PLAIN)
    return m, "metal"


def m2(s, ctx):
    m = Mesh()
    t, w, l = s
    box(m, (t / 2 - 0.0004, 0, 0.002), (0.0008, w, l - 0.004), tile=0.02)
    box(m, (t / 2 - 0.0004, w * 0.25, -l / 2 + 0.001), (0.0008, w * 0.5, 0.002), tile=0.02)
    box(m, (t / 2 - 0.0004, -w * 0.35, -l / 2 + 0.001), (0.0008, w * 0.3, 0.002), tile=0.02)
    for i, (z, length) in enumerate(((-0.022, 0.012), (-0.002, 0.018), (0.022, 0.018))):
        box(m, (t / 2 - 0.0008 - 0.0006, 0, z), (0.0012, w * 0.7, length), uv_cell=PLAIN)
    return m, "pcb"


def shield_plate(s, ctx):
    m = box(Mesh(), (0.0005, 0, 0), (s[0] - 0.001, s[1], s[2]))
    box(m, (-s[0] / 2 + 0.0005, 0, 0), (0.001, s[1] - 0.003, s[2] - 0.003))
    return m, "metal"


def ribbon(s, ctx):
    return box(Mesh(), (0, 0, 0), s, tile=0.01), "ribbon"


def pcie_connector(s, ctx):
    m = Mesh()
    t, h, l = s
    for x in (-1, 1):
        box(m, (x * t * 0.35, 0, 0), (t * 0.3, h, l))
    box(m, (0, -h * 0.35, 0), (t * 0.4, h * 0.3, l))
    return m, "plastic"


# ---- liquid coolers ----------------------------------------------------------------------

def pump(s, ctx):
    m = Mesh()
    r = 0.008
    w, h, d = s
    box(m, (0, 0, 0), (w, h - 2 * r, d))
    box(m, (0, 0, 0), (w, h, d - 2 * r))
    for y in (-1, 1):
        for z in (-1, 1):
            # Only the quarter of each corner's round outside the two boxes shows.
            cylinder(m, (0, y * (h / 2 - r), z * (d / 2 - r)), r, w, axis=0, segments=3,
                     start=math.atan2(z, y) - math.pi / 4, sweep=math.pi / 2)
    box(m, (w / 2 - 0.002, 0, 0), (0.004, h + 0.03, 0.014), uv_cell=PLAIN)
    for i in range(5):
        box(m, (0, -h / 2 + 0.012 + i * 0.003, -d / 2 - 0.0005), (w * 0.7, 0.0012, 0.001), uv_cell=PLAIN)
    return m, "plastic"


def pump_cap(s, ctx):
    m = Mesh()
    r, h = s[0] / 2, s[1]
    # The cap sits on the pump and its inlays on the cap: no undersides.
    cylinder(m, (0, 0, 0), r, h, segments=20, tile=0.02, caps=(1,))
    cylinder(m, (0, h / 2 + 0.0005, 0), r * 0.72, 0.001, segments=20, uv_cell=PLAIN, caps=(1,))
    cylinder(m, (0, h / 2 + 0.0008, 0), r * 0.9, 0.0006, inner=r * 0.82, segments=20, uv_cell=PLAIN, caps=(1,))
    return m, "polished"


def radiator_core(s, ctx):
    m = Mesh()
    w, h, d = s
    box(m, (0, 0, 0), (w - 0.006, h - 0.001, d), tile=0.012)
    count = int(w / 0.008)
    for i in range(count + 1):
        x = -w / 2 + 0.003 + i * (w - 0.006) / count
        fin(m, (x, 0, 0), (0.0012, h, d), 0, uv_cell=PLAIN)
    for x in (-1, 1):
        box(m, (x * (w / 2 - 0.0015), 0, 0), (0.003, h, d), uv_cell=PLAIN)
    return m, "fins"


def tank(s, ctx):
    m = Mesh()
    w, h, d = s
    box(m, (0, 0, 0), (w, h - 0.006, d))
    box(m, (0, 0, 0), (w - 0.006, h, d - 0.004))
    return m, "plastic"


# ---- the paste syringe -------------------------------------------------------------------

def syringe_barrel(s, ctx):
    """The barrel along Y, narrowing at its top into the shoulder the nozzle sits on, with
    graduation marks down one side."""
    m = Mesh()
    r, h = s[0] / 2, s[1]
    shoulder = 0.004
    cylinder(m, (0, -shoulder / 2, 0), r, h - shoulder, segments=16, tile=0.03)
    cone(m, (0, h / 2 - shoulder / 2, 0), r, r * 0.4, shoulder, segments=16, tile=0.03)
    for i in range(9):
        length = 0.003 if i % 2 else 0.0045
        box(m, (-r - 0.0001, -h / 2 + 0.012 + i * 0.005, -r * 0.3), (0.0004, 0.0005, length), uv_cell=PLAIN)
    return m, "plastic"


def syringe_tip(s, ctx):
    m = Mesh()
    r, h = s[0] / 2, s[1]
    cylinder(m, (0, -h / 2 + 0.0015, 0), r, 0.003, segments=12)
    cone(m, (0, 0.0015, 0), r * 0.8, r * 0.35, h - 0.003, segments=12)
    return m, "plastic"


def paste_bead(s, ctx):
    m = Mesh()
    r = s[0] / 2
    sphere(m, (0, -r * 0.15, 0), (r, r * 0.8, r), rings=6, segments=12)
    sphere(m, (0, r * 0.55, 0), (r * 0.5, r * 0.45, r * 0.5), rings=4, segments=8)
    return m, "paste"


def finger_grip(s, ctx):
    """The flange the fingers pull against: a flat plate with round ends."""
    m = Mesh()
    w, h, d = s
    end = d / 2
    box(m, (0, 0, 0), (w - 2 * end, h, d))
    for x in (-1, 1):
        # The outer half of each round end: the other half is inside the plate.
        cylinder(m, (x * (w / 2 - end), 0, 0), end, h, segments=6, start=0 if x > 0 else math.pi, sweep=math.pi)
    return m, "plastic"


def plunger_rod(s, ctx):
    """A cross-shaped rod, as a syringe's plunger is."""
    m = Mesh()
    w, h, _ = s
    box(m, (0, 0, 0), (w, h, w * 0.3))
    box(m, (0, 0, 0), (w * 0.3, h, w))
    cylinder(m, (0, h / 2 - 0.001, 0), w / 2, 0.002, segments=16)
    return m, "plastic"


def thumb_rest(s, ctx):
    m = Mesh()
    r, h = s[0] / 2, s[1]
    cylinder(m, (0, 0, 0), r, h, segments=16)
    cylinder(m, (0, -h / 2 - 0.0003, 0), r * 0.85, 0.0006, inner=r * 0.7, segments=16, uv_cell=PLAIN, caps=(-1,))
    return m, "plastic"


def paste_label(s, ctx):
    """The printed label wrapped round the barrel: the print runs once round it."""
    r, h = s[0] / 2, s[1]
    return cylinder(Mesh(), (0, 0, 0), r, h, segments=16, tile=2 * math.pi * r, caps=False), "label"


# ---- the USB drive -----------------------------------------------------------------------

def stadium(m, size, tile=0.05):
    """A bar along Z whose cross-section is rounded at both ends of Y, thin along X."""
    w, h, d = size
    box(m, (0, 0, 0), (w, h - w, d), tile)
    for y in (-1, 1):
        # The outer half of each round side: the other half is inside the box.
        cylinder(m, (0, y * (h - w) / 2, 0), w / 2, d, axis=2, segments=6, tile=tile, start=0 if y > 0 else math.pi,
                 sweep=math.pi)
    return m


def usb_body(s, ctx):
    """The plastic body, rounded along its edges, with a grip of ridges at the loop's end
    and the light beside the plug."""
    m = stadium(Mesh(), s, tile=0.03)
    w, h, d = s
    for i in range(5):
        z = -d / 2 + 0.004 + i * 0.0018
        box(m, (0, 0, z), (w + 0.0006, h * 0.55, 0.0007), uv_cell=PLAIN)
    box(m, (-w / 2 - 0.0002, h * 0.3, d / 2 - 0.004), (0.0004, 0.0015, 0.0025), uv_cell=PLAIN)
    return m, "plastic"


def usb_plug(s, ctx):
    """A type A plug: the metal shell open at its end, two holes in each wide face and the
    tongue inside."""
    m = Mesh()
    t, w, d = s
    wall = 0.0003
    holes = [(y, 0.0005, 0.0025, 0.002) for y in (-w * 0.22, w * 0.22)]
    for x in (-1, 1):
        plate_with_holes(m, (x * (t / 2 - wall / 2), 0, 0), (wall, w, d), 0, holes)
    for y in (-1, 1):
        box(m, (0, y * (w / 2 - wall / 2), 0), (t - 2 * wall, wall, d))
    box(m, (-t * 0.2, 0, -d * 0.05), (t * 0.35, w - 4 * wall, d * 0.9), uv_cell=PLAIN)
    box(m, (0, 0, -d / 2 + 0.0005), (t - 2 * wall, w - 2 * wall, 0.001), uv_cell=PLAIN)
    return m, "polished"


def usb_stripe(s, ctx):
    return stadium(Mesh(), s), "painted"


def lanyard_loop(s, ctx):
    """The ring for a key chain, lying across the drive's end."""
    r, h = s[0] / 2, s[1]
    return cylinder(Mesh(), (0, 0, 0), r, h, inner=r * 0.55, segments=12), "plastic"


def sticker(s, ctx):
    return None, "vinyl"


BUILDERS = {name: fn for name, fn in globals().items() if callable(fn) and fn.__module__ == __name__}
