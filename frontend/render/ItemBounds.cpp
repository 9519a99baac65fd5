#include "frontend/render/ItemBounds.h"

#include <algorithm>

namespace kb {

namespace {
Vector3 Column(const Matrix4& m, int c) { return {m.At(0, c), m.At(1, c), m.At(2, c)}; }
}  // namespace

void Box::Grow(Vector3 p) {
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

Box MeshBox(const MeshKey& mesh) {
  if (mesh.custom && mesh.custom->fitted) return {mesh.custom->low, mesh.custom->high};
  return {mesh.size * -0.5f, mesh.size * 0.5f};
}

void GrowByItem(Box& box, const DrawItem& item, const Matrix4& view) {
  const Box own = MeshBox(item.mesh);
  const Matrix4 toView = view * item.model;
  for (int i = 0; i < 8; ++i)
    box.Grow(toView.MultiplyPoint(
        {i & 1 ? own.high.x : own.low.x, i & 2 ? own.high.y : own.low.y, i & 4 ? own.high.z : own.low.z}));
}

bool OutsideView(const DrawItem& item, const Matrix4& viewProjection) {
  if (item.mesh.custom && !item.mesh.custom->fitted) return false;  // its box is not known
  const Box own = MeshBox(item.mesh);
  const Matrix4 toClip = viewProjection * item.model;
  // Outside when every corner lies beyond the same side of the view: -w <= x, y, z <= w.
  int beyond[6] = {};
  for (int i = 0; i < 8; ++i) {
    const float p[3] = {i & 1 ? own.high.x : own.low.x, i & 2 ? own.high.y : own.low.y, i & 4 ? own.high.z : own.low.z};
    float clip[4];
    for (int row = 0; row < 4; ++row)
      clip[row] = toClip.At(row, 0) * p[0] + toClip.At(row, 1) * p[1] + toClip.At(row, 2) * p[2] + toClip.At(row, 3);
    for (int axis = 0; axis < 3; ++axis) {
      beyond[axis * 2] += clip[axis] < -clip[3];
      beyond[axis * 2 + 1] += clip[axis] > clip[3];
    }
  }
  for (int side : beyond)
    if (side == 8) return true;
  return false;
}

float LongestSide(const DrawItem& item) {
  const Box own = MeshBox(item.mesh);
  const Vector3 size = own.high - own.low;
  return std::max({Column(item.model, 0).Length() * size.x, Column(item.model, 1).Length() * size.y,
                   Column(item.model, 2).Length() * size.z});
}

}  // namespace kb
