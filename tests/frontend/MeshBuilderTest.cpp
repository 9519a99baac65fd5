#include "frontend/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ModelLibrary.h"

namespace kb {
namespace {

struct MeshCase {
  std::string name;
  MeshKey key;
  Vector3 extent;  // expected size of the bounding box
};

std::vector<MeshCase> Cases() {
  return {
      {"box", {PrimitiveMesh::Box}, {1, 1, 1}},
      {"rounded box", {PrimitiveMesh::RoundedBox, {0.4f, 0.1f, 0.2f}, 0.03f}, {0.4f, 0.1f, 0.2f}},
      {"cylinder", {PrimitiveMesh::Cylinder}, {1, 1, 1}},
      {"tube", {PrimitiveMesh::Tube, Vector3::One(), 0, 0.6f}, {1, 1, 1}},
      {"plane", {PrimitiveMesh::Plane}, {1, 0, 1}},
      {"sphere", {PrimitiveMesh::Sphere}, {1, 1, 1}},
  };
}

// Every triangle must face the way its normals point, or culling would hide it from the front.
TEST(MeshBuilder, MeshesAreClosedAroundTheirCentreAndFaceOutwards) {
  for (const MeshCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = BuildMesh(c.key);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vector3 low{1e9f, 1e9f, 1e9f}, high = low * -1.0f;
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
      low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
      high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
    const Vector3 size = high - low, centre = (high + low) * 0.5f;
    EXPECT_NEAR(size.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(size.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(size.z, c.extent.z, 1e-4f);
    EXPECT_NEAR(centre.Length(), 0.0f, 1e-4f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
      const Vector3 facing = Cross(b.position - a.position, d.position - a.position);
      EXPECT_GT(facing.Length(), 0.0f) << "triangle " << i / 3 << " has no area";
      EXPECT_GT(Dot(facing, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

// Every edge of a closed mesh is walked once each way by the two triangles beside it, once
// corners at the same place (a seam, a pole, two faces' shared rounded edge) count as one.
::testing::AssertionResult IsClosed(const MeshData& mesh, float tolerance) {
  if (mesh.indices.empty()) return ::testing::AssertionFailure() << "no triangles";
  std::vector<Vector3> places;
  std::vector<std::size_t> corner;
  for (const MeshVertex& v : mesh.vertices) {
    const auto same = std::find_if(places.begin(), places.end(),
                                   [&](Vector3 p) { return (p - v.position).Length() < tolerance; });
    corner.push_back(static_cast<std::size_t>(same - places.begin()));
    if (same == places.end()) places.push_back(v.position);
  }
  std::map<std::pair<std::size_t, std::size_t>, int> edges;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const std::size_t a = corner[mesh.indices[t + k]], b = corner[mesh.indices[t + (k + 1) % 3]];
      if (a != b) ++edges[{a, b}];
    }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1)
      return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " walked " << count
                                           << " times, back " << (back == edges.end() ? 0 : back->second);
  }
  return ::testing::AssertionSuccess();
}

std::size_t Triangles(PrimitiveMesh primitive, Vector3 size, float roundness = 0) {
  MeshFilter filter;
  filter.primitive = primitive;
  filter.size = size;
  filter.roundness = roundness;
  const MeshData mesh = BuildMesh(ShapeOf(filter).key);
  EXPECT_TRUE(IsClosed(mesh, 1e-4f * std::min({size.x, size.y, size.z}))) << "size " << size.x;
  return mesh.indices.size() / 3;
}

// Round shapes take half the segments or fewer when small, and stay closed however few they get.
TEST(MeshBuilder, SmallRoundShapesCostLessAndStayClosed) {
  struct Case {
    PrimitiveMesh primitive;
    Vector3 small, large;
    float roundness;
  };
  const Case cases[] = {
      {PrimitiveMesh::Sphere, {0.005f, 0.005f, 0.005f}, {1, 1, 1}, 0},
      {PrimitiveMesh::Sphere, {0.09f, 0.09f, 0.03f}, {1, 1, 1}, 0},  // a lamp's bulb
      {PrimitiveMesh::Cylinder, {0.004f, 0.01f, 0.004f}, {1, 1, 1}, 0},
      {PrimitiveMesh::Tube, {0.004f, 0.002f, 0.004f}, {1, 1, 1}, 0},
      {PrimitiveMesh::RoundedBox, {0.26f, 0.018f, 0.18f}, {0.26f, 0.18f, 0.18f}, 0.2f},  // a 3.6 mm edge
      {PrimitiveMesh::RoundedBox, {0.01f, 0.004f, 0.01f}, {0.5f, 0.5f, 0.5f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.primitive));
    EXPECT_LT(Triangles(c.primitive, c.small, c.roundness) * 2, Triangles(c.primitive, c.large, c.roundness));
  }
  EXPECT_TRUE(IsClosed(BuildMesh({PrimitiveMesh::Sphere}), 1e-5f));  // a key without segments gets the most
}

TEST(MeshBuilder, TubeLeavesItsHoleOpen) {
  const MeshData tube = BuildMesh({PrimitiveMesh::Tube, Vector3::One(), 0, 0.6f});
  for (const MeshVertex& v : tube.vertices)
    EXPECT_GE(std::hypot(v.position.x, v.position.z), 0.3f - 1e-4f);
}

TEST(MeshBuilder, RoundedBoxCornersLieOnTheirRadius) {
  const Vector3 size{0.4f, 0.1f, 0.2f};
  const float radius = 0.03f;
  const MeshData mesh = BuildMesh({PrimitiveMesh::RoundedBox, size, radius});
  const Vector3 flat = size * 0.5f - Vector3{radius, radius, radius};
  for (const MeshVertex& v : mesh.vertices) {
    const Vector3 core{std::clamp(v.position.x, -flat.x, flat.x), std::clamp(v.position.y, -flat.y, flat.y),
                       std::clamp(v.position.z, -flat.z, flat.z)};
    EXPECT_NEAR((v.position - core).Length(), radius, 1e-4f);
  }
}

// Shapes that scale evenly share one mesh; a rounded box's corners would stretch, so it is
// built at its size, and a box without roundness is a plain box.
TEST(MeshBuilder, ShapesShareMeshesWhereScalingKeepsThemRight) {
  MeshFilter filter;
  filter.primitive = PrimitiveMesh::Cylinder;
  filter.size = {0.1f, 0.004f, 0.1f};
  MeshShape shape = ShapeOf(filter);
  EXPECT_EQ(shape.key.primitive, PrimitiveMesh::Cylinder);
  EXPECT_EQ(shape.key.size, Vector3::One());
  EXPECT_EQ(shape.scale, filter.size);
  filter.size.y = 0.3f;
  EXPECT_TRUE(ShapeOf(filter).key == shape.key);  // the segments follow the round, not the height

  filter.primitive = PrimitiveMesh::RoundedBox;
  filter.size = {0.4f, 0.1f, 0.2f};
  filter.roundness = 0.2f;
  shape = ShapeOf(filter);
  EXPECT_EQ(shape.key.size, filter.size);
  EXPECT_NEAR(shape.key.cornerRadius, 0.02f, 1e-6f);  // a share of the smallest side
  EXPECT_EQ(shape.scale, Vector3::One());

  filter.roundness = 3;  // more than half the smallest side would turn the box inside out
  EXPECT_NEAR(ShapeOf(filter).key.cornerRadius, 0.05f, 1e-6f);

  filter.roundness = 0;
  shape = ShapeOf(filter);
  EXPECT_TRUE(shape.key == MeshKey{PrimitiveMesh::Box});
  EXPECT_EQ(shape.scale, filter.size);
}

// A painted piece's texture coordinates land inside its colour region of the palette, and
// the region is part of what tells one built mesh from another.
TEST(MeshBuilder, TextureCoordinatesAreMovedIntoTheirRegion) {
  MeshFilter filter;
  filter.primitive = PrimitiveMesh::Box;
  filter.uvOffset = {0.25f, 0.5f};
  filter.uvScale = {0.5f, 0.25f};
  const MeshShape shape = ShapeOf(filter);
  EXPECT_FALSE(shape.key == MeshKey{PrimitiveMesh::Box});
  const MeshData data = BuildMesh(shape.key);
  ASSERT_FALSE(data.vertices.empty());
  for (const MeshVertex& vertex : data.vertices) {
    EXPECT_GE(vertex.uv.x, 0.25f - 1e-6f);
    EXPECT_LE(vertex.uv.x, 0.75f + 1e-6f);
    EXPECT_GE(vertex.uv.y, 0.5f - 1e-6f);
    EXPECT_LE(vertex.uv.y, 0.75f + 1e-6f);
  }
}

// A model's mesh is drawn at its own size with its texture coordinates; a model that is not
// there leaves the primitive at the filter's size.
TEST(MeshBuilder, AModelMeshReplacesThePrimitiveWhileItLoads) {
  ModelLibrary::Shared().SetRoot(KB_ASSETS_DIR);
  MeshFilter filter;
  filter.size = {0.004f, 0.04f, 0.04f};
  filter.model = "models/KoraQ3Eco.glb";
  filter.mesh = "Lid";
  MeshShape shape = ShapeOf(filter);
  ASSERT_NE(shape.key.custom, nullptr);
  EXPECT_EQ(shape.key.custom, filter.ModelMesh());
  EXPECT_EQ(shape.scale, Vector3::One());
  const MeshData data = BuildMesh(shape.key);
  ASSERT_FALSE(data.indices.empty());
  EXPECT_TRUE(std::any_of(data.vertices.begin(), data.vertices.end(), [](const MeshVertex& v) { return v.uv.x != 0; }));
  // Icons frame it by its own box: the lid's, not a metre's.
  const MeshBounds bounds = BoundsOf(shape.key);
  EXPECT_NEAR(bounds.half.y, 0.0164f, 0.002f);
  EXPECT_NEAR(bounds.half.z, 0.0164f, 0.002f);
  EXPECT_EQ(BoundsOf(MeshKey{PrimitiveMesh::Box}).half, (Vector3{0.5f, 0.5f, 0.5f}));

  filter.model = "models/Missing.glb";
  shape = ShapeOf(filter);
  EXPECT_EQ(shape.key.custom, nullptr);
  EXPECT_TRUE(shape.key == MeshKey{PrimitiveMesh::Box});
  EXPECT_EQ(shape.scale, filter.size);
}

// A generated mesh may wind a triangle against its normals (a cooler's tube does where it
// runs along z): it is drawn turned to face them, its corners kept.
TEST(MeshBuilder, AGeneratedTriangleIsTurnedToFaceItsNormals) {
  MeshFilter filter;
  filter.primitive = PrimitiveMesh::None;
  auto arrays = std::make_shared<MeshArrays>();
  arrays->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};  // wound to face down
  arrays->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  arrays->triangles = {0, 1, 2, 0, 2, 1};
  filter.custom = arrays;
  const MeshData data = BuildMesh(ShapeOf(filter).key);
  ASSERT_EQ(data.indices.size(), 6u);
  for (std::size_t t = 0; t < 6; t += 3) {
    const Vector3 a = data.vertices[data.indices[t]].position, b = data.vertices[data.indices[t + 1]].position,
                  c = data.vertices[data.indices[t + 2]].position;
    EXPECT_GT(Cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
  }
  EXPECT_EQ(data.indices[0], 0u);
}

}  // namespace
}  // namespace kb
