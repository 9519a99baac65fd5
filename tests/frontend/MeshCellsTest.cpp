#include "frontend/render/MeshCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace kb {
namespace {

// A large closed shape, and where its texture coordinates must lie for a vertex.
struct CellCase {
  std::string name;
  MeshKey key;
  std::function<std::optional<Vector2>(const MeshVertex&)> uvAt;
};

// A tetrahedron some metres across, askew to the axes, flat-shaded, its texture coordinates a
// linear function of the position.
Vector2 SheetUv(Vector3 p) { return {0.1f * p.x + 0.2f * p.z, 0.3f * p.y - 0.05f * p.x}; }
std::shared_ptr<MeshArrays> Tetrahedron() {
  const Vector3 corners[4] = {{0, 0, 0}, {5, 0.3f, 0.2f}, {0.4f, 4, 1}, {1, 0.5f, 3.7f}};
  const int faces[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
  auto arrays = std::make_shared<MeshArrays>();
  const Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  for (const auto& face : faces) {
    const Vector3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
    Vector3 normal = Cross(b - a, c - a).Normalized();
    if (Dot(normal, a - centre) < 0) normal = -normal;
    for (Vector3 p : {a, b, c}) {
      arrays->triangles.push_back(static_cast<int>(arrays->vertices.size()));
      arrays->vertices.push_back(p);
      arrays->normals.push_back(normal);
      arrays->uvs.push_back(SheetUv(p));
    }
  }
  arrays->FitBox();
  return arrays;
}

std::vector<CellCase> Cases() {
  MeshFilter floor;
  floor.size = {8, 0.1f, 6};
  return {
      {"a room's floor", ShapeOf(floor).key,
       [](const MeshVertex& v) -> std::optional<Vector2> {
         if (!(v.normal == Vector3::Up())) return std::nullopt;
         return Vector2{v.position.z / 6 + 0.5f, v.position.x / 8 + 0.5f};
       }},
      {"a skewed model", {.custom = Tetrahedron()}, [](const MeshVertex& v) { return SheetUv(v.position); }},
  };
}

using Edges = std::map<std::tuple<float, float, float, float, float, float>, int>;
// Each edge of the triangles, by its ends' positions in the direction the triangle walks it.
Edges DirectedEdges(const MeshData& mesh) {
  Edges edges;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const Vector3 a = mesh.vertices[mesh.indices[i + k]].position;
      const Vector3 b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
      ++edges[{a.x, a.y, a.z, b.x, b.y, b.z}];
    }
  return edges;
}
// Closed without cracks: every edge is walked once each way, so no corner of one triangle lies
// on the side of another.
bool Closed(const MeshData& mesh) {
  const Edges edges = DirectedEdges(mesh);
  for (const auto& [edge, count] : edges) {
    const auto [ax, ay, az, bx, by, bz] = edge;
    const auto back = edges.find({bx, by, bz, ax, ay, az});
    if (count != 1 || back == edges.end() || back->second != 1) return false;
  }
  return true;
}

float Area(const MeshData& mesh) {
  float area = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[i]].position;
    area += Cross(mesh.vertices[mesh.indices[i + 1]].position - a, mesh.vertices[mesh.indices[i + 2]].position - a)
                .Length() * 0.5f;
  }
  return area;
}

// The cut mesh covers the same surface once, closed as it was, each cell a stretch of the
// indices whose triangles lie in its box of about a cell's side, the cut corners interpolated.
TEST(MeshCells, ALargeMeshIsCutIntoCellsThatCoverItOnceWithoutCracks) {
  for (const CellCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(DrawnInCells(c.key));
    const MeshData whole = BuildMesh(c.key);
    ASSERT_TRUE(Closed(whole));
    const MeshData cut = SplitIntoCells(whole);
    ASSERT_GT(cut.cells.size(), 4u);
    ASSERT_EQ(cut.indices.size(), cut.firstWhole + whole.indices.size());
    EXPECT_TRUE(std::equal(whole.indices.begin(), whole.indices.end(), cut.indices.begin() + cut.firstWhole))
        << "the uncut triangles follow the cells";
    MeshData inCells = cut;
    inCells.indices.resize(cut.firstWhole);
    EXPECT_NEAR(Area(inCells), Area(whole), 1e-4f * Area(whole));
    EXPECT_TRUE(Closed(inCells));

    std::uint32_t next = 0;
    for (const MeshCell& cell : cut.cells) {
      ASSERT_EQ(cell.firstIndex, next);
      ASSERT_GT(cell.indexCount, 0u);
      next += cell.indexCount;
      const Vector3 size = cell.high - cell.low;
      EXPECT_LE(std::max({size.x, size.y, size.z}), kCellSide * 1.4f);
      for (std::uint32_t i = cell.firstIndex; i < cell.firstIndex + cell.indexCount; i += 3) {
        const MeshVertex* v[3] = {&cut.vertices[cut.indices[i]], &cut.vertices[cut.indices[i + 1]],
                                  &cut.vertices[cut.indices[i + 2]]};
        const Vector3 facing = Cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        EXPECT_GT(Dot(facing, v[0]->normal + v[1]->normal + v[2]->normal), 0.0f) << "triangle " << i / 3;
        for (const MeshVertex* corner : v) {
          const Vector3 p = corner->position;
          EXPECT_TRUE(p.x >= cell.low.x && p.y >= cell.low.y && p.z >= cell.low.z && p.x <= cell.high.x &&
                      p.y <= cell.high.y && p.z <= cell.high.z);
        }
      }
    }
    EXPECT_EQ(next, cut.firstWhole);
    for (const MeshVertex& v : cut.vertices)
      if (const std::optional<Vector2> uv = c.uvAt(v)) {
        EXPECT_NEAR(v.uv.x, uv->x, 1e-5f);
        EXPECT_NEAR(v.uv.y, uv->y, 1e-5f);
      }
  }
}

// A room's boards are built at their size to be cut in their own space; a table's top, and any
// round shape, is still the shared unit mesh scaled.
TEST(MeshCells, OnlyMeshesLongerThanAFewMetresAreDrawnInCells) {
  struct Case {
    const char* what;
    PrimitiveMesh primitive;
    Vector3 size;
    bool celled;
  } cases[] = {
      {"a floor", PrimitiveMesh::Box, {8, 0.1f, 6}, true},
      {"a wall", PrimitiveMesh::Box, {0.2f, 3, 6}, true},
      {"a large plane", PrimitiveMesh::Plane, {5, 1, 4}, true},
      {"a table's top", PrimitiveMesh::Box, {1.6f, 0.05f, 0.9f}, false},
      {"a shelf's side", PrimitiveMesh::Box, {0.4f, 1.8f, 0.03f}, false},
      {"a long cylinder", PrimitiveMesh::Cylinder, {0.1f, 4, 0.1f}, false},
      {"a mirrored floor", PrimitiveMesh::Box, {-8, 0.1f, 6}, false},
  };
  for (const Case& c : cases) {
    MeshFilter filter;
    filter.primitive = c.primitive;
    filter.size = c.size;
    const MeshShape shape = ShapeOf(filter);
    EXPECT_EQ(DrawnInCells(shape.key), c.celled) << c.what;
    EXPECT_EQ(shape.scale == Vector3::One(), c.celled) << c.what;
  }
}

}  // namespace
}  // namespace kb
