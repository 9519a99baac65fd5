#!/usr/bin/env python3
"""Builds the part models and their textures from the part templates, and points the
templates' visual objects at them.

    python3 scripts/models/build.py      (from the top folder)

For every catalogue item's template, each visual object (one with a MeshFilter and a
MeshRenderer that is not a slot highlight or a probe) whose kind has a builder gets a mesh
of its box's size, with details placed by the template's own slots (sockets under the
processor slot, memory slots under the memory slots...). The meshes go to
assets/models/<template>.glb (items of the same shapes share the file of the first of them
by name), the textures to assets/textures/, and the object's MeshFilter names its mesh
("model", "mesh": the object's path below the root, "Root" for the root); its primitive
stays as the stand-in. Colours stay in the templates, so every item keeps its own; the
models add shape, metalness, roughness and textures. Running it again writes the same
bytes."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import parts  # noqa: E402
import textures  # noqa: E402
from gltf import glb_bytes  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Which builder draws which object, by the item's kind and the object's path below the root
# ("" is the root). The first rule whose path matches (exactly, or by its last name with
# "*" for any number) wins.
RULES = {
    "Case": [("Body/Top", "case_top"), ("Body/Bottom", "case_bottom"), ("Body/Back Above", "case_back"),
             ("Body/Back Below", "case_back"), ("Body/Back Left", "case_side_strip"),
             ("Body/Back Right", "case_side_strip"), ("Body/Tray", "case_tray")],
    "GlassForCase": [("", "glass"), ("Screw *", "screw")],
    "FrontForCase": [("", "front_panel")],
    "SideForCase": [("", "side_panel")],
    "PSUShellForCase": [("", "psu_shell")],
    "PCICap": [("", "pci_cover")],
    "Motherboard": [("", "board_components"), ("PCB", "pcb")],
    "Processor": [("", "pcb"), ("Lid", "heat_spreader"), ("Label", "markings")],
    "ProcessorColler": [("", "fin_stack"), ("Top", "cooler_top"), ("Base", "copper_base"), ("Pipe *", "pipe"),
                        ("Fan *", "fan_frame"), ("Rotor", "fan_hub"), ("Blade *", "fan_blade")],
    "GPU": [("", "gpu_shroud"), ("Backplate", "backplate"), ("Bracket", "bracket"), ("Contacts", "contacts"),
            ("Fan *", "round_fan_frame"), ("Rotor", "fan_hub"), ("Blade *", "fan_blade")],
    "RAM": [("", "ram_pcb"), ("Spreader", "ram_spreader"), ("Contacts", "contacts")],
    "DIMM2": [("", "pcb"), ("Contacts", "contacts")],
    "PSU": [("", "psu_body"), ("Rotor", "fan_disc")],
    "SSD": [("", "ssd")],
    "HDD": [("", "hdd")],
    "SSDM2": [("", "m2"), ("Contacts", "contacts")],
    "Fan120": [("", "fan_frame"), ("Rotor", "fan_hub"), ("Blade *", "fan_blade")],
    "Fan140": [("", "fan_frame"), ("Rotor", "fan_hub"), ("Blade *", "fan_blade")],
    "ProcessorLiquidColler": [("Pump", "pump"), ("Pump/Cap", "pump_cap"), ("Radiator", "radiator_core"),
                              ("Radiator/Tank *", "tank"), ("Radiator/Fan *", "fan_frame"),
                              ("Radiator/Fan */Rotor", "fan_disc")],
    "M2ShieldForMotherboard": [("", "shield_plate")],
    "Riser": [("", "ribbon"), ("Plug", "pcie_connector"), ("Socket", "pcie_connector")],
    "Sticker": [("", "sticker"), ("Motif *", "sticker")],
    "TermalPaste": [("", "syringe_barrel"), ("Tip", "syringe_tip"), ("Bead", "paste_bead"), ("Flange", "finger_grip"),
                    ("Plunger", "plunger_rod"), ("Thumb", "thumb_rest"), ("Label", "paste_label")],
    "USB": [("", "usb_body"), ("Plug", "usb_plug"), ("Stripe", "usb_stripe"), ("Loop", "lanyard_loop")],
}

# Builders that only set the material of the primitive the template already draws.
MATERIAL_ONLY = {"pipe": dict(metallic=1.0, smoothness=0.7), "sticker": dict(metallic=0.0, smoothness=0.65)}

# The graphics cards' ports face the case's back (+Z): their bracket and edge connector are
# drawn at that end of the card, mirrored about the card's middle.
FACING_BACK = {"GPU": ("Bracket", "Contacts")}

SKIP = ("Install", "Remove", "Highlight", "Probe", "Outline", "Colider")


def matches(pattern, path):
    a, b = pattern.split("/") if pattern else [], path.split("/") if path else []
    if len(a) != len(b):
        return False
    for p, q in zip(a, b):
        if p.endswith(" *"):
            if not (q.startswith(p[:-1]) and q[len(p) - 1:].isdigit()):
                return False
        elif p != q:
            return False
    return True


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c.get("type") == kind), None)


def vec(v, default=(0.0, 0.0, 0.0)):
    return tuple(v) if v else default


def colour(mat):
    c = mat.get("color", [1, 1, 1, 1])
    if isinstance(c, str):
        h = c.lstrip("#")
        c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [int(h[6:8], 16) / 255 if len(h) == 8 else 1.0]
    return tuple(c)


class Context:
    """Places the template's objects relative to one object (by position only: the part
    templates turn none of the objects the builders look for)."""

    def __init__(self, positions, here):
        self.positions, self.here = positions, here

    def relative(self, name):
        for path, p in self.positions.items():
            if path.split("/")[-1] == name:
                return (p[0] - self.here[0], p[1] - self.here[1], p[2] - self.here[2])
        return None


def walk(obj, path, origin, out):
    for child in obj.get("children", []):
        name = child.get("name", "")
        child_path = f"{path}/{name}" if path else name
        p = vec(child.get("position"))
        world = (origin[0] + p[0], origin[1] + p[1], origin[2] + p[2])
        out.append((child_path, child, world))
        walk(child, child_path, world, out)


def item_kinds():
    kinds = {}

    def visit(x):
        if isinstance(x, dict):
            if "SaveKey" in x and "itemType" in x:
                kinds[x.get("PrefabObject") or x["SaveKey"]] = x["itemType"]
            for v in x.values():
                visit(v)
        elif isinstance(x, list):
            for v in x:
                visit(v)

    with open(os.path.join(ASSETS, "catalogue.json")) as f:
        visit(json.load(f))
    return kinds


def build_template(name, kind, models_dir, written):
    """The template's meshes and the triangles of the file it wrote (none when it shares one)."""
    file = os.path.join(ASSETS, "templates", name + ".json")
    with open(file) as f:
        text = f.read()
    root = json.loads(text)
    objects = [("", root, (0.0, 0.0, 0.0))]
    walk(root, "", (0.0, 0.0, 0.0), objects)
    positions = {path: p for path, _, p in objects}
    meshes, filters, triangles = [], [], 0
    for path, obj, world in objects:
        if any(word in path.split("/")[-1] for word in SKIP):
            continue
        flt, rnd = component(obj, "MeshFilter"), component(obj, "MeshRenderer")
        if not flt or not rnd:
            continue
        role = next((r for pattern, r in RULES[kind] if matches(pattern, path)), None)
        if not role:
            continue
        materials = rnd.setdefault("materials", [{}])
        if role in MATERIAL_ONLY:
            materials[0].update(MATERIAL_ONLY[role])
            continue
        size, offset = vec(flt.get("size"), (1.0, 1.0, 1.0)), vec(flt.get("offset"))
        here = (world[0] + offset[0], world[1] + offset[1], world[2] + offset[2])
        mesh, preset = parts.BUILDERS[role](size, Context(positions, here))
        facing = FACING_BACK.get(kind, ())
        if path in facing:
            mesh, offset = mirrored_to_back(mesh, obj, flt, objects[0])
            flt["offset"] = [round(v, 5) for v in offset]
        settings = parts.MATERIALS[preset]
        own = settings.get("own", False)
        # White: the template's colour tints it, so items that differ only in colour share a file.
        mat = {"name": preset, "color": (1, 1, 1, colour(materials[0])[3]),
               "metallic": settings["metallic"], "roughness": settings["roughness"]}
        for key in ("texture", "normal", "transparent"):
            if settings.get(key):
                mat[key] = settings[key]
        mesh_name = path or "Root"
        meshes.append((mesh_name, mesh, mat))
        filters.append((flt, mesh_name))
        # The model's material decides metalness, roughness and pictures; the template keeps
        # its colour (white where the model has its own colours) and its glow.
        for key in ("smoothness", "metallic", "texture", "normalTexture"):
            materials[0].pop(key, None)
        if own:
            materials[0]["color"] = "#ffffff"
    if meshes:
        data = glb_bytes(meshes)
        if data not in written:
            triangles = sum(len(mesh.indices) // 3 for _, mesh, _ in meshes)
            written[data] = f"models/{name}.glb"
            with open(os.path.join(ASSETS, written[data]), "wb") as f:
                f.write(data)
        for flt, mesh_name in filters:
            flt["model"], flt["mesh"] = written[data], mesh_name
    updated = json.dumps(root, indent=1, ensure_ascii=False) + "\n"
    if updated != text:
        with open(file, "w") as f:
            f.write(updated)
    return len(meshes), triangles


def mirrored_to_back(mesh, obj, flt, root_entry):
    """The piece drawn at the other end of the card along Z: the card's body is the root's
    box; a piece at z (position plus offset) moves to the body's middle mirrored."""
    _, root, _ = root_entry
    root_filter = component(root, "MeshFilter")
    middle = vec(root_filter.get("offset"))[2]
    position, offset = vec(obj.get("position")), list(vec(flt.get("offset")))
    # The offset read back is the one this script wrote: mirror from the template's first place.
    original = position[2] + (offset[2] if not flt.get("model") else mirror_back(position[2], offset[2], middle))
    target = 2 * middle - original
    offset[2] = target - position[2]
    return mesh, tuple(offset)


def mirror_back(position, offset, middle):
    # An offset this script wrote put the piece at 2 * middle - original; undo that.
    return (2 * middle - (position + offset)) - position


def main():
    models_dir = os.path.join(ASSETS, "models")
    textures_dir = os.path.join(ASSETS, "textures")
    os.makedirs(models_dir, exist_ok=True)
    os.makedirs(textures_dir, exist_ok=True)
    for old in os.listdir(models_dir):
        os.remove(os.path.join(models_dir, old))
    textures.write_all(textures_dir)
    total, triangles, written = 0, 0, {}
    for name, kind in sorted(item_kinds().items()):
        if kind in RULES and os.path.exists(os.path.join(ASSETS, "templates", name + ".json")):
            meshes, drawn = build_template(name, kind, models_dir, written)
            total, triangles = total + meshes, triangles + drawn
    size = sum(os.path.getsize(os.path.join(d, f)) for d in (models_dir, textures_dir) for f in os.listdir(d))
    print(f"{total} meshes in {len(written)} models, {triangles} triangles; models and textures {size / 1024:.0f} KiB")


if __name__ == "__main__":
    main()
