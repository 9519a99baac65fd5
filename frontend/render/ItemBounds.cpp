/*
 * Measures render items by the boxes of their meshes. MeshBox picks a box in the mesh's own space,
 * and the other functions carry it through the item's model matrix to grow a box, test it against
 * the view or find its longest side.
 */
#include "frontend/render/ItemBounds.h"

#include <algorithm>

namespace kb {

void Box::Grow(Vector3 p) {
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

Box MeshBox(const MeshKey& mesh) {
  if (mesh.custom && mesh.custom->fitted) return {mesh.custom->low, mesh.custom->high};
  return {mesh.size * -0.5f, mesh.size * 0.5f};
}

bool BoxKnown(const MeshKey& mesh) { return !mesh.custom || mesh.custom->fitted; }

void GrowByItem(Box& box, const DrawItem& item, const Matrix4& view) { GrowByItem(box, item, MeshBox(item.mesh), view); }

// All eight corners are needed, since a rotation can make any of them the outermost; the result
// may be looser than the mesh.
void GrowByItem(Box& box, const DrawItem& item, const Box& own, const Matrix4& view) {
  const Matrix4 toView = view * item.model;
  for (int i = 0; i < 8; ++i) box.Grow(toView.MultiplyPoint(own.Corner(i)));
}

bool OutsideView(const DrawItem& item, const Matrix4& viewProjection) {
  return BoxKnown(item.mesh) && OutsideView(item, MeshBox(item.mesh), viewProjection);
}

bool OutsideView(const DrawItem& item, const Box& own, const Matrix4& viewProjection) {
  const Matrix4 toClip = viewProjection * item.model;
  // Outside when every corner lies beyond the same side of the view: -w <= x, y, z <= w.
  int beyond[6] = {};
  for (int i = 0; i < 8; ++i) {
    const Vector3 p = own.Corner(i);
    float clip[4];
    for (int row = 0; row < 4; ++row)
      clip[row] = toClip.At(row, 0) * p.x + toClip.At(row, 1) * p.y + toClip.At(row, 2) * p.z + toClip.At(row, 3);
    // Compared with w undivided, so corners behind the camera need no special case. With w = 2, an
    // x of 3 counts as beyond the high side.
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
  // A column's length is the scale along that axis: size 2 at scale 3 gives 6.
  return std::max({item.model.Column(0).Length() * size.x, item.model.Column(1).Length() * size.y,
                   item.model.Column(2).Length() * size.z});
}

}  // namespace kb
