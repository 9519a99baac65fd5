#pragma once
// The vertex and index arrays of the primitive meshes. Boxes, cylinders, planes, spheres and
// tubes are built once at unit size and scaled when drawn; a rounded box's corners depend on
// its proportions, so it is built at its real size. Round shapes get as many segments as their
// size needs: a knob's sphere is not drawn with a globe's triangles.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/MeshFilter.h"

namespace kb {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;  // pointing out of the surface; unit length, but where a cell cut it in between
  Vector2 uv;
};

// A stretch of a mesh's indices whose triangles lie in one box of the mesh's own space.
struct MeshCell {
  std::uint32_t firstIndex = 0, indexCount = 0;
  Vector3 low, high;
};

// Triangles list their corners clockwise as seen from outside (in this left-handed world
// that is counter-clockwise by the right-hand rule: Cross(b - a, c - a) points out).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshCell> cells;  // one after another along the indices; none: drawn whole
  std::uint32_t firstWhole = 0;  // where the indices of the whole, uncut triangles begin
};

// What distinguishes one built mesh from another.
struct MeshKey {
  PrimitiveMesh primitive = PrimitiveMesh::None;
  Vector3 size = Vector3::One();  // a rounded box's or a large box's or plane's real size; one for the others
  float cornerRadius = 0;         // rounded box
  float innerRadius = 0;          // tube: share of the outer radius
  int segments = 0;               // around a cylinder, tube or sphere; none: the most
  Vector2 uvOffset{};             // texture coordinates moved and scaled into part of a picture
  Vector2 uvScale{1, 1};
  std::shared_ptr<const MeshArrays> custom = nullptr;  // a run-time or model mesh, by identity

  bool operator==(const MeshKey& o) const { return !(*this < o) && !(o < *this); }
  bool operator<(const MeshKey& o) const {
    const auto own = std::tie(primitive, size.x, size.y, size.z, cornerRadius, innerRadius, segments, uvOffset.x,
                              uvOffset.y, uvScale.x, uvScale.y);
    const auto other = std::tie(o.primitive, o.size.x, o.size.y, o.size.z, o.cornerRadius, o.innerRadius,
                                o.segments, o.uvOffset.x, o.uvOffset.y, o.uvScale.x, o.uvScale.y);
    if (own != other) return own < other;
    return std::less<const MeshArrays*>()(custom.get(), o.custom.get());
  }
};

// The mesh a filter draws and the scale it is drawn at.
struct MeshShape {
  MeshKey key;
  Vector3 scale = Vector3::One();
};

MeshShape ShapeOf(const MeshFilter& filter);
MeshData BuildMesh(const MeshKey& key);

// The box a mesh lies in before it is drawn: the unit box scaled by the key's size for the
// primitives, the vertices' own box for run-time and model meshes.
struct MeshBounds {
  Vector3 centre;
  Vector3 half;
};
MeshBounds BoundsOf(const MeshKey& key);

}  // namespace kb
