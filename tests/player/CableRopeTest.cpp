// The liquid cooler's tubes: meshes along a cubic Bezier curve between four control points.

#include "player/CableRope.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

struct Tubes {
  // A straight tube along x from (0, 0, 0) to (3, 0, 0), unless the points are given.
  explicit Tubes(Vector3 p0 = {0, 0, 0}, Vector3 p1 = {1, 0, 0}, Vector3 p2 = {2, 0, 0}, Vector3 p3 = {3, 0, 0}) {
    GameObject* cooler = world.CreateObject("Cooler");
    rope = cooler->AddComponent<Bezier>();
    SplineControl tube;
    const Vector3 at[] = {p0, p1, p2, p3};
    Ref<GameObject>* points[] = {&tube.ConectedPoint0, &tube.ConectedPoint1, &tube.ConectedPoint2, &tube.ConectedPoint3};
    for (int i = 0; i < 4; ++i) {
      *points[i] = world.CreateObject("Point " + std::to_string(i));
      (*points[i])->SetPosition(at[i]);
    }
    tube.RopeName = "Tube";
    rope->Points = {tube};
  }

  std::size_t TubesMade() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < rope->Owner()->ChildCount(); ++i) count += rope->Owner()->Child(i)->name == "Tube";
    return count;
  }
  const MeshArrays& Mesh() const { return *rope->RopeMeshes[0]->GetComponent<MeshFilter>()->custom; }

  World world;
  Bezier* rope = nullptr;
};

TEST(BezierCruve, GetPointClampsAndGetDirectionRunsOnBeyondTheEnd) {
  const Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
  EXPECT_NEAR(BezierCruve::GetPoint(p0, p1, p2, p3, 0.5f).y, 0.75f, 1e-6f);
  EXPECT_EQ(BezierCruve::GetPoint(p0, p1, p2, p3, 1.5f), p3);
  EXPECT_NEAR(BezierCruve::GetDirection(p0, p1, p2, p3, 0.5f).x, 0.5f, 1e-6f);
  EXPECT_LT(BezierCruve::GetDirection(p0, p1, p2, p3, 1.1f).y, 0.0f);  // past the end, below it
}

TEST(Bezier, DefaultTubesHaveSeventeenRingsAndZeroIndexTrianglesAtTheEnd) {
  Tubes tubes;
  tubes.rope->GenerateRope();
  const MeshArrays& mesh = tubes.Mesh();
  ASSERT_EQ(mesh.triangles.size(), 408u);
  ASSERT_EQ(mesh.vertices.size(), 72u);
  // 16 segments of 4 quads: 128 triangles, then 8 whose indices are all zero.
  EXPECT_EQ(mesh.triangles[24 * 15 + 23], 4 * 15 + 4);
  EXPECT_TRUE(std::all_of(mesh.triangles.begin() + 384, mesh.triangles.end(), [](int i) { return i == 0; }));
  EXPECT_NEAR(mesh.vertices[0].y, 0.01f, 1e-6f);  // width above the start
  // Along x, the side vertices sit width off along z.
  EXPECT_NEAR(std::abs(mesh.vertices[1].z), 0.01f, 1e-6f);
  EXPECT_NEAR(mesh.vertices[1].z, -mesh.vertices[3].z, 1e-6f);
  EXPECT_NEAR(mesh.vertices[4 * 16].x, 3.0f, 1e-5f);  // the last ring at the end
}

TEST(Bezier, LiveViewReplacesTheTubeAndWithoutItTubesAddUp) {
  Tubes live;
  live.rope->GenerateRope();
  live.rope->GenerateRope();
  EXPECT_EQ(live.TubesMade(), 1u);
  Tubes kept;
  kept.rope->LiveView = false;
  kept.rope->GenerateRope();
  kept.rope->GenerateRope();
  EXPECT_EQ(kept.TubesMade(), 2u);
}

TEST(Bezier, ATubeWithoutLengthKeepsItsSidesOnTheCurve) {
  Tubes tubes({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  tubes.rope->GenerateRope();
  const MeshArrays& mesh = tubes.Mesh();
  EXPECT_EQ(mesh.vertices[1], (Vector3{1, 1, 1}));
  EXPECT_EQ(mesh.vertices[3], (Vector3{1, 1, 1}));
  EXPECT_NEAR(mesh.vertices[2].y, 0.99f, 1e-6f);
}

}  // namespace
}  // namespace kb
