#pragma once
// Boxes around the meshes of a render list: a primitive spans the unit box scaled by its key's
// size, a run-time or model mesh the box around its vertices (MeshArrays::FitBox; the unit
// box until then, and never outside a view).

#include <limits>

#include "engine/math/Matrix4.h"
#include "frontend/render/RenderList.h"

namespace kb {

struct Box {
  Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector3 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               -std::numeric_limits<float>::max()};

  void Grow(Vector3 p);
  // Corner i of eight: bit 0 picks the high x, bit 1 the high y, bit 2 the high z.
  Vector3 Corner(int i) const { return {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z}; }
};

// In the mesh's own space.
Box MeshBox(const MeshKey& mesh);
// False for a model mesh whose vertices have not been measured yet.
bool BoxKnown(const MeshKey& mesh);
// Grows `box` by the item's box placed in the world, then seen through `view`.
void GrowByItem(Box& box, const DrawItem& item, const Matrix4& view = Matrix4());
// The same for another box in the mesh's own space.
void GrowByItem(Box& box, const DrawItem& item, const Box& own, const Matrix4& view);
// The longest side of the item's box in the world.
float LongestSide(const DrawItem& item);
// Whether the item's box lies wholly outside the view (world to clip space).
bool OutsideView(const DrawItem& item, const Matrix4& viewProjection);
// The same for another box in the mesh's own space.
bool OutsideView(const DrawItem& item, const Box& own, const Matrix4& viewProjection);

}  // namespace kb
