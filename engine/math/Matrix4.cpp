/*
 * Builds placement and projection matrices and applies them to column vectors, so in a product the
 * right-hand factor acts first.
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <numbers>

namespace kb {

// Scale acts first, then rotation, then translation.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4 out;
  Vector3 axes[3] = {r * Vector3{s.x, 0, 0}, r * Vector3{0, s.y, 0}, r * Vector3{0, 0, s.z}};
  for (int c = 0; c < 3; ++c) {
    out.At(0, c) = axes[c].x;
    out.At(1, c) = axes[c].y;
    out.At(2, c) = axes[c].z;
    out.At(3, c) = 0;
  }
  out.At(0, 3) = t.x;
  out.At(1, 3) = t.y;
  out.At(2, 3) = t.z;
  out.At(3, 3) = 1;
  return out;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  Matrix4 out;
  // Dividing by 360 halves the angle while converting to radians: 90 degrees gives tan 45 and f =
  // 1.
  float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  for (float& v : out.m) v = 0;
  out.At(0, 0) = f / aspect;
  out.At(1, 1) = f;
  out.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  out.At(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  // Makes w equal the point's z; after the divide, z = nearZ lands on -1 and z = farZ on 1.
  out.At(3, 2) = 1.0f;
  return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(r, k) * o.At(k, c);
      out.At(r, c) = sum;
    }
  return out;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A w near zero would make the divide blow up, so such a point stays undivided.
  if (std::abs(w) < 1e-12f) w = 1;
  return {x / w, y / w, z / w};
}

}  // namespace kb
