// Culling by the mesh boxes: a mesh is left out of a view only when all of it lies beyond one
// side of it, and a model mesh is bounded by its own vertices.

#include "frontend/render/ItemBounds.h"

#include <gtest/gtest.h>

#include <memory>

namespace kb {
namespace {

// Looking down +z from the origin.
const Matrix4 kView = Matrix4::Perspective(60, 1, 0.1f, 50);

DrawItem BoxAt(Vector3 position, Vector3 size) {
  DrawItem item;
  item.model = Matrix4::TRS(position, Quaternion::Identity(), size);
  return item;
}

TEST(ItemBoundsTest, AMeshIsOutsideTheViewOnlyWhenWhollyBeyondOneSide) {
  struct Case {
    const char* what;
    Vector3 position, size;
    bool outside;
  } cases[] = {
      {"ahead", {0, 0, 5}, {1, 1, 1}, false},
      {"behind the eye", {0, 0, -5}, {1, 1, 1}, true},
      {"far to the left", {-20, 0, 5}, {1, 1, 1}, true},
      {"across the left edge", {-3.2f, 0, 5}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 80}, {1, 1, 1}, true},
      {"round the eye", {0, 0, 0}, {4, 4, 4}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OutsideView(BoxAt(c.position, c.size), kView), c.outside) << c.what;
}

TEST(ItemBoundsTest, AModelMeshIsBoundedByItsVerticesOnceFitted) {
  auto arrays = std::make_shared<MeshArrays>();
  arrays->vertices = {{-3, 0, 0}, {-2, 1, 0}};  // left of its origin
  DrawItem item = BoxAt({2.5f, 0, 5}, {1, 1, 1});
  item.mesh.custom = arrays;
  EXPECT_FALSE(OutsideView(item, kView)) << "a mesh without a known box is never left out";
  arrays->FitBox();
  EXPECT_FLOAT_EQ(LongestSide(item), 1);
  item.model = Matrix4::TRS({30, 0, 5}, Quaternion::Identity(), {1, 1, 1});
  EXPECT_TRUE(OutsideView(item, kView));
  item.model = Matrix4::TRS({4, 0, 5}, Quaternion::Identity(), {1, 1, 1});
  EXPECT_FALSE(OutsideView(item, kView)) << "its origin is out of view, its vertices are in";
}

}  // namespace
}  // namespace kb
