"""Small mesh toolkit for the part models: boxes, cylinders, rings and plates with holes,
built in the game's left-handed space (+Y up, +Z away from the viewer, a triangle's corners
clockwise seen from outside: Cross(b - a, c - a) points out)."""

import math


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    length = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


def axis_vec(axis, value=1.0):
    v = [0.0, 0.0, 0.0]
    v[axis] = value
    return tuple(v)


class Mesh:
    """Vertices (position, normal, uv) and triangles. UVs are in texture repeats."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(tuple(float(x) for x in p))
        self.normals.append(norm(n))
        self.uvs.append((float(uv[0]), float(uv[1])))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        facing = cross(sub(pb, pa), sub(pc, pa))
        n = self.normals[a]
        if dot(facing, (n[0] + self.normals[b][0] + self.normals[c][0], n[1] + self.normals[b][1] + self.normals[c][1],
                        n[2] + self.normals[b][2] + self.normals[c][2])) < 0:
            b, c = c, b
        self.indices += [a, b, c]

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def add(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.indices += [i + base for i in other.indices]
        return self


# Texture scale: one repeat of a texture covers this many metres.
TILE = 0.05


def face(m, axis, sign, level, spans, tile=TILE, uv_cell=None):
    """A rectangle facing `sign` along `axis` at `level` on it, spanning spans[k] = (low, high)
    along the other two axes k, its texture laid by the world place as a box's faces are."""
    u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
    corners = []
    for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
        p = [0.0, 0.0, 0.0]
        p[axis] = level
        p[u_axis] = spans[u_axis][du]
        p[v_axis] = spans[v_axis][dv]
        corners.append(m.vertex(p, axis_vec(axis, sign), uv_cell or (p[u_axis] / tile, p[v_axis] / tile)))
    m.quad(*corners)
    return m


def box(m, centre, size, tile=TILE, uv_cell=None, skip=()):
    """An axis-aligned box. uv_cell=(u, v) puts every corner at one texel of a palette. Faces
    listed in `skip` as (axis, sign), such as the one lying on a board, are left out."""
    spans = [(centre[k] - size[k] / 2, centre[k] + size[k] / 2) for k in range(3)]
    for axis in range(3):
        for sign in (1, -1):
            if (axis, sign) not in skip:
                face(m, axis, sign, spans[axis][sign > 0], spans, tile, uv_cell)
    return m


def fin(m, centre, size, axis, tile=TILE, uv_cell=None):
    """A thin plate drawn by its two large faces only (fins packed side by side never show
    their edges), facing both ways along `axis`."""
    u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
    for sign in (1, -1):
        corners = []
        for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = list(centre)
            p[axis] += sign * size[axis] / 2
            p[u_axis] += du * size[u_axis] / 2
            p[v_axis] += dv * size[v_axis] / 2
            corners.append(m.vertex(p, axis_vec(axis, sign), uv_cell or (p[u_axis] / tile, p[v_axis] / tile)))
        m.quad(*corners)
    return m


def ring_point(centre, axis, angle, r, h):
    """The point at `angle` on the ring of radius r round `axis`, h along it from `centre`."""
    p = list(centre)
    p[(axis + 1) % 3] += r * math.cos(angle)
    p[(axis + 2) % 3] += r * math.sin(angle)
    p[axis] += h
    return tuple(p)


def cylinder(m, centre, radius, height, axis=1, segments=24, tile=TILE, uv_cell=None, caps=True, inner=0.0,
             start=0.0, sweep=2 * math.pi, walls=True):
    """A cylinder (or a tube, with an inner radius) along an axis, centred. caps: both ends
    (True), none, or the ends listed by their sign along the axis, where the other end lies
    against something. Without walls it is only its caps: a disc printed on a face."""
    u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3

    def point(angle, r, h):
        return ring_point(centre, axis, angle, r, h)

    def radial(angle, sign):
        n = [0.0, 0.0, 0.0]
        n[u_axis] = sign * math.cos(angle)
        n[v_axis] = sign * math.sin(angle)
        return tuple(n)

    sides = [(radius, 1)] + ([(inner, -1)] if inner > 0 else []) if walls else []
    for r, sign in sides:
        prev = None
        for i in range(segments + 1):
            a = start + sweep * i / segments
            t = i / segments
            uv_lo = uv_cell or (t * 2 * math.pi * r / tile, -height / 2 / tile)
            uv_hi = uv_cell or (t * 2 * math.pi * r / tile, height / 2 / tile)
            lo = m.vertex(point(a, r, -height / 2), radial(a, sign), uv_lo)
            hi = m.vertex(point(a, r, height / 2), radial(a, sign), uv_hi)
            if prev:
                m.quad(prev[0], lo, hi, prev[1])
            prev = (lo, hi)
    for side in (1, -1) if caps is True else (caps or ()):
        n = axis_vec(axis, side)
        prev = None
        centre_index = None
        if inner <= 0:
            c = list(centre)
            c[axis] += side * height / 2
            centre_index = m.vertex(c, n, uv_cell or (0, 0))
        for i in range(segments + 1):
            a = start + sweep * i / segments
            o = point(a, radius, side * height / 2)
            oi = m.vertex(o, n, uv_cell or (o[u_axis] / tile, o[v_axis] / tile))
            if inner > 0:
                ip = point(a, inner, side * height / 2)
                ii = m.vertex(ip, n, uv_cell or (ip[u_axis] / tile, ip[v_axis] / tile))
                if prev:
                    m.quad(prev[0], oi, ii, prev[1])
                prev = (oi, ii)
            else:
                if prev is not None:
                    m.triangle(centre_index, prev, oi)
                prev = oi
    return m


def _grid(low, high, edges):
    """The sorted cut lines of one plate axis, lines closer than a micrometre merged."""
    lines = []
    for x in sorted({low, high} | {max(low, min(high, e)) for e in edges}):
        if not lines or x - lines[-1] > 1e-6:
            lines.append(x)
    return lines


def _runs(flags):
    """(first, end) of every run of true flags."""
    runs, start = [], None
    for i, f in enumerate(list(flags) + [False]):
        if f and start is None:
            start = i
        elif not f and start is not None:
            runs.append((start, i))
            start = None
    return runs


def plate_with_holes(m, centre, size, normal_axis, holes, tile=TILE, rim=0.0):
    """A plate (a box thin along normal_axis) with rectangular holes through it, each hole
    (u, v, width, height) in the plate's own (u, v) axes from its centre. Its two faces are as
    few rectangles as cover the solid cells, and walls stand only where solid meets a hole or
    the edge. A rim gives every hole a lip standing out on both faces."""
    u_axis, v_axis = (normal_axis + 1) % 3, (normal_axis + 2) % 3
    hu, hv = size[u_axis] / 2, size[v_axis] / 2
    us = _grid(-hu, hu, [h[0] + s * h[2] / 2 for h in holes for s in (-1, 1)])
    vs = _grid(-hv, hv, [h[1] + s * h[3] / 2 for h in holes for s in (-1, 1)])

    def solid(i, j):
        if not (0 <= i < len(us) - 1 and 0 <= j < len(vs) - 1):
            return False
        u, v = (us[i] + us[i + 1]) / 2, (vs[j] + vs[j + 1]) / 2
        return not any(abs(u - h[0]) < h[2] / 2 and abs(v - h[1]) < h[3] / 2 for h in holes)

    thickness = size[normal_axis]
    across = (centre[normal_axis] - thickness / 2, centre[normal_axis] + thickness / 2)

    def spans(u0, u1, v0, v1):
        out = [None, None, None]
        out[normal_axis] = across
        out[u_axis] = (centre[u_axis] + u0, centre[u_axis] + u1)
        out[v_axis] = (centre[v_axis] + v0, centre[v_axis] + v1)
        return out

    # The faces: runs of solid cells along u, grown along v while the next row has the same run.
    rows = [set(_runs(solid(i, j) for i in range(len(us) - 1))) for j in range(len(vs) - 1)]
    for j, row in enumerate(rows):
        for run in sorted(row):
            if j > 0 and run in rows[j - 1]:
                continue
            end = j + 1
            while end < len(rows) and run in rows[end]:
                end += 1
            for sign in (1, -1):
                face(m, normal_axis, sign, across[sign > 0], spans(us[run[0]], us[run[1]], vs[j], vs[end]), tile)
    # The walls, facing out of the solid, merged along each cut line.
    for i, u in enumerate(us):
        for sign in (1, -1):
            for j0, j1 in _runs(solid(i - 1, j) and not solid(i, j) if sign > 0 else solid(i, j) and not solid(i - 1, j)
                                for j in range(len(vs) - 1)):
                face(m, u_axis, sign, centre[u_axis] + u, spans(u, u, vs[j0], vs[j1]), tile)
    for j, v in enumerate(vs):
        for sign in (1, -1):
            for i0, i1 in _runs(solid(i, j - 1) and not solid(i, j) if sign > 0 else solid(i, j) and not solid(i, j - 1)
                                for i in range(len(us) - 1)):
                face(m, v_axis, sign, centre[v_axis] + v, spans(us[i0], us[i1], v, v), tile)
    if rim > 0:
        # Each lip is a frame across the hole's edge: a thicker plate with the hole through it.
        for (hu_, hv_, w, h) in holes:
            c = list(centre)
            c[u_axis] += hu_
            c[v_axis] += hv_
            s = [0.0, 0.0, 0.0]
            s[normal_axis] = thickness + rim * 2
            s[u_axis] = w + rim
            s[v_axis] = h + rim
            plate_with_holes(m, c, s, normal_axis, [(0, 0, w - rim, h - rim)], tile)
    return m


def blade(m, length, width, thickness, twist_deg=28, segments=6, tile=TILE, root=0.0):
    """A fan blade along +X from `root` to `length` (or across both sides when root is
    negative), twisted about X, widening towards the tip, thin along Y."""
    rows = []
    for i in range(segments + 1):
        t = i / segments
        x = root + (length - root) * t
        w = width * (0.7 + 0.3 * math.sin(math.pi * min(1.0, t * 1.1)))
        angle = math.radians(twist_deg * (t - 0.5))
        ca, sa = math.cos(angle), math.sin(angle)
        rows.append((x, w, ca, sa))
    for side in (1, -1):
        prev = None
        for x, w, ca, sa in rows:
            y = side * thickness / 2
            n = (0.0, side * ca, -side * sa)
            a = (x, y * ca + (-w / 2) * sa, -y * sa + (-w / 2) * ca)
            b = (x, y * ca + (w / 2) * sa, -y * sa + (w / 2) * ca)
            ia = m.vertex(a, n, (x / tile, -w / 2 / tile))
            ib = m.vertex(b, n, (x / tile, w / 2 / tile))
            if prev:
                m.quad(prev[0], ia, ib, prev[1])
            prev = (ia, ib)
    return m


def transformed(mesh, fn_point, fn_normal):
    out = Mesh()
    out.positions = [fn_point(p) for p in mesh.positions]
    out.normals = [norm(fn_normal(n)) for n in mesh.normals]
    out.uvs = list(mesh.uvs)
    out.indices = list(mesh.indices)
    return out


def rotated_about(mesh, axis, angle):
    """The mesh turned by angle (radians) about a principal axis through the origin. Turning
    keeps handedness, so the triangles' order stays."""
    u, v = (axis + 1) % 3, (axis + 2) % 3
    c, s = math.cos(angle), math.sin(angle)

    def turn(p):
        q = list(p)
        q[u] = p[u] * c - p[v] * s
        q[v] = p[u] * s + p[v] * c
        return tuple(q)

    return transformed(mesh, turn, turn)


def moved(mesh, offset):
    return transformed(mesh, lambda p: (p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]), lambda n: n)


def axes_swapped(mesh, order):
    """Coordinates permuted (x, y, z) -> (p[order[0]], p[order[1]], p[order[2]]); an odd
    permutation mirrors, so the triangles' order is turned to keep faces outward."""
    out = transformed(mesh, lambda p: (p[order[0]], p[order[1]], p[order[2]]),
                      lambda n: (n[order[0]], n[order[1]], n[order[2]]))
    even = order in ((0, 1, 2), (1, 2, 0), (2, 0, 1))
    if not even:
        for t in range(0, len(out.indices), 3):
            out.indices[t + 1], out.indices[t + 2] = out.indices[t + 2], out.indices[t + 1]
    return out


def cone(m, centre, radius_low, radius_high, height, axis=1, segments=24, tile=TILE, uv_cell=None):
    """A frustum along an axis, centred, from radius_low at its low end to radius_high at its
    high end, with both ends closed."""
    u_axis, v_axis = (axis + 1) % 3, (axis + 2) % 3
    slope = (radius_low - radius_high) / height

    def point(angle, r, h):
        return ring_point(centre, axis, angle, r, h)

    prev = None
    for i in range(segments + 1):
        a = 2 * math.pi * i / segments
        n = [0.0, 0.0, 0.0]
        n[u_axis], n[v_axis], n[axis] = math.cos(a), math.sin(a), slope
        t = i / segments * 2 * math.pi * max(radius_low, radius_high) / tile
        lo = m.vertex(point(a, radius_low, -height / 2), n, uv_cell or (t, -height / 2 / tile))
        hi = m.vertex(point(a, radius_high, height / 2), n, uv_cell or (t, height / 2 / tile))
        if prev:
            m.quad(prev[0], lo, hi, prev[1])
        prev = (lo, hi)
    for side, r in ((-1, radius_low), (1, radius_high)):
        if r <= 0:
            continue
        c = list(centre)
        c[axis] += side * height / 2
        n = axis_vec(axis, side)
        middle = m.vertex(c, n, uv_cell or (0, 0))
        prev = None
        for i in range(segments + 1):
            o = point(2 * math.pi * i / segments, r, side * height / 2)
            oi = m.vertex(o, n, uv_cell or (o[u_axis] / tile, o[v_axis] / tile))
            if prev is not None:
                m.triangle(middle, prev, oi)
            prev = oi
    return m


def sphere(m, centre, radii, rings=8, segments=16, uv_cell=None):
    """An ellipsoid of the three radii, rings from pole to pole along Y."""
    rows = []
    for j in range(rings + 1):
        polar = math.pi * j / rings
        row = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            unit = (math.sin(polar) * math.cos(a), math.cos(polar), math.sin(polar) * math.sin(a))
            p = tuple(centre[k] + radii[k] * unit[k] for k in range(3))
            n = tuple(unit[k] / radii[k] for k in range(3))
            row.append(m.vertex(p, n, uv_cell or (i / segments, j / rings)))
        rows.append(row)
    for j in range(rings):
        for i in range(segments):
            a, b, c, d = rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]
            if j > 0:
                m.triangle(a, b, c)
            if j < rings - 1:
                m.triangle(a, c, d)
    return m
