#pragma once
// Column-major 4x4 matrix, as the renderer uploads it.

#include "engine/math/Quaternion.h"

namespace kb {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  // The first three rows of a column: an axis, or for column 3 the translation.
  Vector3 Column(int col) const { return {At(0, col), At(1, col), At(2, col)}; }

  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed perspective looking down +Z; depth maps to [-1, 1].
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
};

}  // namespace kb
