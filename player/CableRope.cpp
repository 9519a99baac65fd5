/*
 * Turns each entry of Points into a tube mesh along its cubic curve. GenerateRope sizes the shared
 * arrays with UpdateArrays; then, tube by tube, FillArrays writes the rings and triangles in world
 * space and MakeTubeObject copies them into a new child object. These two must run back to back
 * for a tube, because the next tube overwrites the same arrays.
 */
#include "player/CableRope.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Bezier);

namespace {

constexpr float kTiny = 0.00001f;
constexpr float kDirectionStep = 0.1f;  // how far along the curve the ring looks for its direction

Vector3 SideOrZero(Vector3 side) { return side.Length() < kTiny ? Vector3::Zero() : side.Normalized(); }

}  // namespace

Vector3 BezierCruve::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const Vector3 a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// Despite the name, the result is a position on the curve: p0 at t = 0 and p3 at t = 1. FillArrays
// subtracts two such positions to find which way the tube runs.
Vector3 BezierCruve::GetDirection(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void Bezier::Fields(FieldVisitor& v) {
  v.Field("Points", Points);
  v.Field("RopeMaterial", RopeMaterial);
  v.Field("LiveView", LiveView);
  v.Field("width", width);
  v.Field("LongSubdiv", LongSubdiv);
  v.Field("WidthSubdiv", WidthSubdiv);
  v.Method("GenerateRope", this, &Bezier::GenerateRope);
  v.Method("UpdateArrays", this, &Bezier::UpdateArrays);
}

// Existing values stay and new entries are zero, as the tubes share the arrays.
void Bezier::UpdateArrays() {
  // A segment takes 4 quads of 6 indices, 24 in all. The defaults (16 segments, 8 vertices) give
  // 408 indices and 72 vertices; FillArrays writes the first 384 indices, and in a fresh array the
  // rest are zero, which makes triangles without area.
  const int indices = std::max(0, WidthSubdiv * 6 + LongSubdiv * 24 - 24);
  const int vertices = std::max(0, WidthSubdiv + LongSubdiv * 4);
  TrianglesArray.resize(static_cast<std::size_t>(indices));
  verticesArray.resize(static_cast<std::size_t>(vertices));
  normalsArray.resize(static_cast<std::size_t>(vertices));
  RopeMeshes.resize(Points.size());
}

void Bezier::GenerateRope() {
  if (LongSubdiv < 0) return;
  UpdateArrays();
  for (std::size_t i = 0; i < Points.size(); ++i) {
    // A skipped tube keeps its earlier object and its RopeMeshes entry.
    if (!FillArrays(Points[i])) {
      Log::Warning("Bezier " + Owner()->Path() + ": tube " + std::to_string(i) + " lacks a control point");
      continue;
    }
    RopeMeshes[i] = MakeTubeObject(Points[i]);
  }
}

// Rings are four vertices apart: with more than four vertices a ring, the extra ones are
// written over by the next ring, and only the last ring keeps them all.
bool Bezier::FillArrays(const SplineControl& tube) {
  const GameObject* points[] = {tube.ConectedPoint0.Get(), tube.ConectedPoint1.Get(), tube.ConectedPoint2.Get(),
                                tube.ConectedPoint3.Get()};
  if (std::find(std::begin(points), std::end(points), nullptr) != std::end(points)) return false;
  const Vector3 p0 = points[0]->Position(), p1 = points[1]->Position(), p2 = points[2]->Position(),
                p3 = points[3]->Position();
  for (int j = 0; j <= LongSubdiv; ++j) {
    // Zero segments still make one ring, without triangles, and must not divide by zero.
    const float t = LongSubdiv == 0 ? 0.0f : static_cast<float>(j) / static_cast<float>(LongSubdiv);
    const Vector3 at = BezierCruve::GetDirection(p0, p1, p2, p3, t);
    // At the last ring the second sample is at t = 1.1, so the curve must not be clamped here: the
    // end point would come out twice and the difference would be zero.
    const Vector3 d = BezierCruve::GetDirection(p0, p1, p2, p3, t + kDirectionStep) - at;
    const float length = d.Length();
    const float dx = length > kTiny ? d.x / length : 0.0f;
    const float dz = length > kTiny ? d.z / length : 0.0f;
    for (int k = 0; k < WidthSubdiv; ++k) {
      // Vertex 0 points up and 2 down; 1 and the remaining ones point opposite ways in the
      // horizontal plane. Where the curve runs straight up or down those normals are zero, and
      // their vertices lie on the curve itself.
      const Vector3 n = k == 0   ? Vector3{0, 1, 0}
                        : k == 2 ? Vector3{0, -1, 0}
                        : k == 1 ? SideOrZero({dz, 0, dx})
                                 : SideOrZero({-dz, 0, -dx});
      const std::size_t index = static_cast<std::size_t>(4 * j + k);
      if (index >= verticesArray.size()) continue;
      verticesArray[index] = at + n * width;
      normalsArray[index] = n;
    }
  }
  for (int s = 0; s < LongSubdiv; ++s)
    for (int n = 0; n < 4; ++n) {
      // The wrap from 3 to 0 closes the ring: s = 0, n = 3 gives the indices 3, 0, 7, 7, 0, 4.
      const int a = 4 * s, next = (n + 1) % 4;
      const int quad[] = {a + n, a + next, a + n + 4, a + n + 4, a + next, a + next + 4};
      std::copy(std::begin(quad), std::end(quad), TrianglesArray.begin() + 24 * s + 6 * n);
    }
  return true;
}

// The vertices are world positions; the tube is kept in the generator's own frame so that
// it goes along when the computer is carried away.
GameObject* Bezier::MakeTubeObject(const SplineControl& tube) {
  World& world = *GetWorld();
  // All children of that name go, so tubes under one owner need different names or the later
  // replaces the earlier. Counting down keeps the indices still to visit valid as children
  // disappear.
  if (LiveView)
    for (std::size_t i = Owner()->ChildCount(); i-- > 0;)
      if (GameObject* old = Owner()->Child(i); old && old->name == tube.RopeName) world.DestroyImmediate(old);
  auto arrays = std::make_shared<MeshArrays>();
  for (const Vector3& vertex : verticesArray) arrays->vertices.push_back(Owner()->InverseTransformPoint(vertex));
  for (const Vector3& normal : normalsArray) arrays->normals.push_back(Owner()->InverseTransformDirection(normal));
  arrays->triangles = TrianglesArray;
  arrays->FitBox();
  GameObject* object = world.CreateObject(tube.RopeName, Owner());
  object->layer = Owner()->layer;
  auto* filter = object->AddComponent<MeshFilter>();
  filter->primitive = PrimitiveMesh::None;
  filter->custom = std::move(arrays);
  object->AddComponent<MeshRenderer>()->materials = {RopeMaterial};
  return object;
}

}  // namespace kb
