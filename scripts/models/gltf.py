"""Writes glTF 2.0 binary files (.glb) and PNG pictures with the standard library only.
Meshes come in the game's left-handed space; glTF is right-handed, so Z is mirrored and each
triangle's order turned on writing (the game turns them back on reading)."""

import json
import math
import struct
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, rows from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def _pad(data, fill=b"\x00"):
    return data + fill * ((4 - len(data) % 4) % 4)


def glb_bytes(meshes):
    """The file's bytes. meshes: list of (name, Mesh, material) where material is a dict with color (r, g, b, a
    in 0..1), metallic, roughness, and optionally texture, normal (picture names), emission
    (r, g, b) and transparent."""
    doc = {"asset": {"version": "2.0", "generator": "kitbench scripts/models"},
           "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "accessors": [],
           "bufferViews": [], "buffers": [], "materials": []}
    binary = bytearray()
    images, materials = {}, {}

    def view(data, target):
        offset = len(binary)
        binary.extend(_pad(bytes(data)))
        doc["bufferViews"].append({"buffer": 0, "byteOffset": offset, "byteLength": len(data), "target": target})
        return len(doc["bufferViews"]) - 1

    def accessor(view_index, component, count, kind, extra=None):
        a = {"bufferView": view_index, "componentType": component, "count": count, "type": kind}
        a.update(extra or {})
        doc["accessors"].append(a)
        return len(doc["accessors"]) - 1

    def texture(name):
        if name not in images:
            doc.setdefault("images", []).append({"uri": "../textures/" + name + ".png", "name": name})
            doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}])
            doc.setdefault("textures", []).append({"source": len(doc["images"]) - 1, "sampler": 0})
            images[name] = len(doc["textures"]) - 1
        return images[name]

    def material(m):
        key = json.dumps(m, sort_keys=True)
        if key in materials:
            return materials[key]
        pbr = {"baseColorFactor": [round(c, 4) for c in m["color"]],
               "metallicFactor": m["metallic"], "roughnessFactor": m["roughness"]}
        out = {"name": m.get("name", "material"), "pbrMetallicRoughness": pbr}
        if m.get("texture"):
            pbr["baseColorTexture"] = {"index": texture(m["texture"])}
        if m.get("normal"):
            out["normalTexture"] = {"index": texture(m["normal"])}
        if m.get("emission"):
            out["emissiveFactor"] = list(m["emission"])
        if m.get("transparent"):
            out["alphaMode"] = "BLEND"
        doc["materials"].append(out)
        materials[key] = len(doc["materials"]) - 1
        return materials[key]

    for name, mesh, mat in meshes:
        count = len(mesh.positions)
        flipped = [(p[0], p[1], -p[2]) for p in mesh.positions]
        lo = [min(p[i] for p in flipped) for i in range(3)]
        hi = [max(p[i] for p in flipped) for i in range(3)]
        positions = b"".join(struct.pack("<3f", *p) for p in flipped)
        normals = b"".join(struct.pack("<3f", n[0], n[1], -n[2]) for n in mesh.normals)
        uvs = b"".join(struct.pack("<2f", u, v) for u, v in mesh.uvs)
        turned = []
        for t in range(0, len(mesh.indices), 3):
            a, b, c = mesh.indices[t:t + 3]
            turned += [a, c, b]
        wide = count > 65535
        indices = struct.pack("<%d%s" % (len(turned), "I" if wide else "H"), *turned)
        attributes = {
            "POSITION": accessor(view(positions, 34962), 5126, count, "VEC3", {"min": lo, "max": hi}),
            "NORMAL": accessor(view(normals, 34962), 5126, count, "VEC3"),
            "TEXCOORD_0": accessor(view(uvs, 34962), 5126, count, "VEC2"),
        }
        index_accessor = accessor(view(indices, 34963), 5125 if wide else 5123, len(turned), "SCALAR")
        doc["meshes"].append({"name": name, "primitives": [
            {"attributes": attributes, "indices": index_accessor, "material": material(mat), "mode": 4}]})
        doc["nodes"].append({"name": name, "mesh": len(doc["meshes"]) - 1})
        doc["scenes"][0]["nodes"].append(len(doc["nodes"]) - 1)
    doc["buffers"].append({"byteLength": len(binary)})
    text = _pad(json.dumps(doc, separators=(",", ":")).encode(), b" ")
    body = bytes(binary)
    total = 12 + 8 + len(text) + 8 + len(body)
    return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text +
            struct.pack("<II", len(body), 0x004E4942) + body)
