#include "frontend/render/MeshBuilder.h"

#include <algorithm>
#include <numbers>

#include "frontend/render/MeshCells.h"

namespace kb {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 32;  // around the largest cylinders, tubes and spheres

// Segments round a shape of the diameter (metres): as few as still read round at arm's length.
int RoundSegmentsFor(float diameter) {
  if (diameter < 0.03f) return 12;
  if (diameter < 0.1f) return 16;
  if (diameter < 0.3f) return 24;
  return kRoundSegments;
}

// Steps along the half of a rounded edge each face draws, so that the flat steps stay within
// about half a millimetre of the round: one for a monitor's 6 mm edge, four for a hand's width.
int CornerStepsFor(float radius) {
  if (radius < 0.007f) return 1;
  if (radius < 0.025f) return 2;
  if (radius < 0.05f) return 3;
  return 4;
}

class Builder {
 public:
  std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    mesh_.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  // Orders the corners so the triangle faces the way its corners' normals point.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vector3 facing = Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (Dot(facing, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

// Face coordinates along one axis of a box with half extent `half` and corner radius
// `radius`: the flat part's two ends, and steps around the rounded edges beyond them.
std::vector<float> AxisSamples(float half, float radius) {
  std::vector<float> samples;
  const float flat = half - radius;
  const int steps = radius > 0 ? CornerStepsFor(radius) : 0;
  const auto along = [&](int i) {
    return steps > 0 ? radius * std::sin(kPi / 2 * static_cast<float>(i) / static_cast<float>(steps)) : 0.0f;
  };
  for (int i = steps; i >= 0; --i) samples.push_back(-flat - along(i));
  // Rounded all the way across, the two ends of the flat part meet: one sample, no empty row.
  const bool noFlat = steps > 0 && flat <= 1e-5f * half;
  for (int i = noFlat ? 1 : 0; i <= steps; ++i) samples.push_back(flat + along(i));
  return samples;
}

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A box of the given size, its edges and corners rounded with the radius (none: sharp). Each
// face is a grid whose points beyond the flat middle are pulled onto the rounded edges.
MeshData RoundedBox(Vector3 size, float radius) {
  Builder b;
  const Vector3 half = size * 0.5f;
  const Vector3 flat = half - Vector3{radius, radius, radius};
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int normalAxis = 0; normalAxis < 3; ++normalAxis) {
    const int uAxis = (normalAxis + 1) % 3, vAxis = (normalAxis + 2) % 3;
    const std::vector<float> us = AxisSamples(Component(half, uAxis), radius);
    const std::vector<float> vs = AxisSamples(Component(half, vAxis), radius);
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[normalAxis] * sign;
      std::vector<std::uint32_t> grid;
      for (float v : vs)
        for (float u : us) {
          const Vector3 onFace = n * Component(half, normalAxis) + axes[uAxis] * u + axes[vAxis] * v;
          const Vector3 core{std::clamp(onFace.x, -flat.x, flat.x), std::clamp(onFace.y, -flat.y, flat.y),
                             std::clamp(onFace.z, -flat.z, flat.z)};
          const Vector3 out = (onFace - core).Normalized();
          const Vector3 normal = radius > 0 ? out : n;
          const Vector2 uv{(u / Component(size, uAxis)) + 0.5f, (v / Component(size, vAxis)) + 0.5f};
          grid.push_back(b.Vertex(radius > 0 ? core + out * radius : onFace, normal, uv));
        }
      const std::size_t columns = us.size();
      for (std::size_t row = 0; row + 1 < vs.size(); ++row)
        for (std::size_t col = 0; col + 1 < columns; ++col) {
          const std::size_t i = row * columns + col;
          b.Quad(grid[i], grid[i + 1], grid[i + 1 + columns], grid[i + columns]);
        }
    }
  }
  return b.Take();
}

Vector3 Around(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// The wall of a cylinder of the radius along Y from -0.5 to 0.5, facing out (or in).
void Wall(Builder& b, float radius, bool inward, int segments) {
  std::uint32_t previous[2] = {};
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float angle = t * 2 * kPi;
    const Vector3 normal = Around(angle, inward ? -1.0f : 1.0f, 0);
    const std::uint32_t low = b.Vertex(Around(angle, radius, -0.5f), normal, {t, 0});
    const std::uint32_t high = b.Vertex(Around(angle, radius, 0.5f), normal, {t, 1});
    if (i > 0) b.Quad(previous[0], low, high, previous[1]);
    previous[0] = low;
    previous[1] = high;
  }
}

// A flat ring at height y between the two radii (a disc when the inner one is zero).
void Ring(Builder& b, float inner, float outer, float y, int segments) {
  const Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
  auto uv = [](Vector3 p) { return Vector2{p.x + 0.5f, p.z + 0.5f}; };
  const std::uint32_t centre = inner > 0 ? 0 : b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
  std::uint32_t previous[2] = {};
  for (int i = 0; i <= segments; ++i) {
    const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
    const Vector3 o = Around(angle, outer, y), in = Around(angle, inner, y);
    const std::uint32_t outerIndex = b.Vertex(o, normal, uv(o));
    const std::uint32_t innerIndex = inner > 0 ? b.Vertex(in, normal, uv(in)) : centre;
    if (i > 0) {
      if (inner > 0) b.Quad(previous[1], previous[0], outerIndex, innerIndex);
      else b.Triangle(centre, previous[0], outerIndex);
    }
    previous[0] = outerIndex;
    previous[1] = innerIndex;
  }
}

MeshData Tube(float innerShare, int segments) {
  Builder b;
  const float inner = 0.5f * std::clamp(innerShare, 0.0f, 0.99f);
  Wall(b, 0.5f, false, segments);
  if (inner > 0) Wall(b, inner, true, segments);
  Ring(b, inner, 0.5f, 0.5f, segments);
  Ring(b, inner, 0.5f, -0.5f, segments);
  return b.Take();
}

MeshData Sphere(int segments) {
  Builder b;
  const int rings = segments / 2;
  std::vector<std::uint32_t> previous;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = static_cast<float>(ring) / static_cast<float>(rings) * kPi;
    std::vector<std::uint32_t> current;
    for (int i = 0; i <= segments; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(segments);
      const Vector3 normal = Around(t * 2 * kPi, std::sin(polar), -std::cos(polar));
      current.push_back(b.Vertex(normal * 0.5f, normal, {t, static_cast<float>(ring) / static_cast<float>(rings)}));
    }
    if (!previous.empty())
      for (int i = 0; i < segments; ++i) {
        // The poles' quads fold into triangles; skip the one that has no area.
        if (ring > 1) b.Triangle(previous[i], previous[i + 1], current[i + 1]);
        if (ring < rings) b.Triangle(previous[i], current[i + 1], current[i]);
      }
    previous = std::move(current);
  }
  return b.Take();
}

MeshData Plane(Vector3 size) {
  Builder b;
  const Vector3 up = Vector3::Up();
  const float x = size.x * 0.5f, z = size.z * 0.5f;
  const std::uint32_t a = b.Vertex({-x, 0, -z}, up, {0, 0});
  const std::uint32_t c = b.Vertex({x, 0, -z}, up, {1, 0});
  const std::uint32_t d = b.Vertex({x, 0, z}, up, {1, 1});
  const std::uint32_t e = b.Vertex({-x, 0, z}, up, {0, 1});
  b.Quad(a, c, d, e);
  return b.Take();
}

}  // namespace

MeshShape ShapeOf(const MeshFilter& filter) {
  MeshShape shape;
  shape.key.uvOffset = filter.uvOffset;
  shape.key.uvScale = filter.uvScale;
  // A run-time or model mesh is drawn at its own size; a model's is kept by the model library.
  if (auto own = filter.custom ? filter.custom : filter.ModelMesh()) {
    shape.key.custom = std::move(own);
    return shape;
  }
  shape.key.primitive = filter.primitive;
  shape.scale = filter.size;
  if (filter.primitive == PrimitiveMesh::RoundedBox) {
    const float smallest = std::min({filter.size.x, filter.size.y, filter.size.z});
    const float radius = std::clamp(filter.roundness, 0.0f, 0.5f) * smallest;
    if (radius > 0) {
      shape.key.size = filter.size;
      shape.key.cornerRadius = radius;
      shape.scale = Vector3::One();
    } else {
      shape.key.primitive = PrimitiveMesh::Box;
    }
  } else if (filter.primitive == PrimitiveMesh::Sphere) {
    shape.key.segments = RoundSegmentsFor(std::max({filter.size.x, filter.size.y, filter.size.z}));
  } else if (filter.primitive == PrimitiveMesh::Cylinder || filter.primitive == PrimitiveMesh::Tube) {
    shape.key.segments = RoundSegmentsFor(std::max(filter.size.x, filter.size.z));
    if (filter.primitive == PrimitiveMesh::Tube) shape.key.innerRadius = std::clamp(filter.innerRadius, 0.0f, 0.99f);
  }
  // A large box or plane is drawn in cells cut in its own space, so it is built at its size.
  const Vector3 size = filter.size;
  const bool boxOrPlane = shape.key.primitive == PrimitiveMesh::Box || shape.key.primitive == PrimitiveMesh::Plane;
  if (boxOrPlane && std::min({size.x, size.y, size.z}) >= 0 && std::max({size.x, size.y, size.z}) > kCelledLength) {
    shape.key.size = size;
    shape.scale = Vector3::One();
  }
  return shape;
}

// A run-time or model mesh is drawn as given; an index outside its vertices is dropped with its
// triangle, and texture coordinates that do not match the vertices are left out.
// Triangles are turned to face the way their normals point: a generated mesh such as a
// cooler's tube winds some of its sides inwards, which culling would hide.
MeshData BuildCustomMesh(const MeshArrays& arrays) {
  Builder builder;
  const std::size_t count = std::min(arrays.vertices.size(), arrays.normals.size());
  const bool uvs = arrays.uvs.size() == arrays.vertices.size();
  for (std::size_t i = 0; i < count; ++i)
    builder.Vertex(arrays.vertices[i], arrays.normals[i], uvs ? arrays.uvs[i] : Vector2{0, 0});
  for (std::size_t t = 0; t + 2 < arrays.triangles.size(); t += 3) {
    const int a = arrays.triangles[t], b = arrays.triangles[t + 1], c = arrays.triangles[t + 2];
    const auto inside = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < count; };
    if (!inside(a) || !inside(b) || !inside(c)) continue;
    builder.Triangle(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c));
  }
  return builder.Take();
}

static MeshData BuildPrimitive(const MeshKey& key) {
  const int segments = key.segments > 0 ? key.segments : kRoundSegments;
  switch (key.primitive) {
    case PrimitiveMesh::None: return {};
    case PrimitiveMesh::Box: return RoundedBox(key.size, 0);
    case PrimitiveMesh::RoundedBox: return RoundedBox(key.size, key.cornerRadius);
    case PrimitiveMesh::Cylinder: return Tube(0, segments);
    case PrimitiveMesh::Tube: return Tube(key.innerRadius, segments);
    case PrimitiveMesh::Plane: return Plane(key.size);
    case PrimitiveMesh::Sphere: return Sphere(segments);
  }
  return {};
}

MeshData BuildMesh(const MeshKey& key) {
  MeshData data = key.custom ? BuildCustomMesh(*key.custom) : BuildPrimitive(key);
  for (MeshVertex& vertex : data.vertices)
    vertex.uv = {key.uvOffset.x + vertex.uv.x * key.uvScale.x, key.uvOffset.y + vertex.uv.y * key.uvScale.y};
  return data;
}

MeshBounds BoundsOf(const MeshKey& key) {
  if (!key.custom || key.custom->vertices.empty()) return {{}, key.size * 0.5f};
  Vector3 low = key.custom->vertices.front(), high = low;
  for (const Vector3& v : key.custom->vertices) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace kb
