/*
 * Converts rotations between axis-angle, Euler, look direction and quaternion form, applies them
 * to vectors and blends them. Euler and EulerAngles are a pair: both assume yaw * pitch * roll, so
 * a change of order in one must be made in the other. Rotating, measuring and blending expect unit
 * quaternions and do not check for them.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace kb {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360), so -90 becomes 270. The last test matters for a tiny negative
// such as -1e-9, where adding 360 rounds to 360 itself.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
         AngleAxis(d.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push this slightly past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::abs(sinX) > 0.99999f) {
    // Gimbal lock: put all of the remaining turn into Y.
    ex = std::copysign(90.0f, sinX);
    // Only yaw minus roll (plus roll when looking up) can be recovered here: Euler(90, 30, 10)
    // reads back as (90, 20, 0).
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vector3 r = Cross(up, f);
  // Forward parallel to up leaves no sideways direction, so +Z replaces up.
  if (r.SqrLength() < 1e-12f) r = Cross(Vector3::Forward(), f);
  r = r.Normalized();
  Vector3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float trace = r.x + u.y + f.z;
  Quaternion q;
  // The branches divide by four times one component, picked to be well away from zero. A half turn
  // about Y has trace -1, which would give s = 0 here; the Y branch gives s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps acos in range.
  float d = std::min(std::abs(Dot(a, b)), 1.0f);
  // Differences under about 0.16 degrees count as none.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
               a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
  return q.Normalized();
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  Quaternion end = b;
  // Flips the end so the blend takes the shorter way round.
  if (d < 0) {
    d = -d;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  // Near 1, sin(theta) approaches zero and the weights lose precision, so rotations under about
  // 3.6 degrees apart use Lerp.
  if (d > 0.9995f) return Lerp(a, end, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb};
}

}  // namespace kb
