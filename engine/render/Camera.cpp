/*
 * Converts between screen pixels and world space, and builds the view and projection matrices.
 * Both point conversions scale by the same half height and aspect ratio, so a change to one must
 * be matched in the other. Nothing is cached, so changed fields count from the next call.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Camera);

namespace {
// Dividing by 360 halves the angle and converts it to radians: 60 degrees gives tan(30°), about
// 0.577.
float HalfHeightAtUnitDistance(float fieldOfView) {
  return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
}
}  // namespace

float Camera::Aspect() const {
  const World* world = GetWorld();
  Vector2 screen = world ? world->ScreenSize() : Vector2{16, 9};
  return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  const World* world = GetWorld();
  Vector2 screen = world ? world->ScreenSize() : Vector2{1, 1};
  const float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  const float nx = screen.x > 0 ? 2.0f * screenPoint.x / screen.x - 1.0f : 0.0f;
  const float ny = screen.y > 0 ? 2.0f * screenPoint.y / screen.y - 1.0f : 0.0f;
  Vector3 local{nx * halfHeight * Aspect(), ny * halfHeight, 1.0f};
  return {Owner()->Position(), Owner()->TransformDirection(local.Normalized())};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const World* w = GetWorld();
  Vector2 screen = w ? w->ScreenSize() : Vector2{1, 1};
  Vector3 local = Owner()->Rotation().Inverse() * (world - Owner()->Position());
  // A point level with the camera would divide by almost zero below, so it gets the screen centre.
  if (std::abs(local.z) < 1e-6f) return {screen.x / 2, screen.y / 2, local.z};
  const float halfHeight = HalfHeightAtUnitDistance(fieldOfView);
  // Behind the camera the negative z mirrors x and y, so check the sign of z before using them.
  const float nx = local.x / (local.z * halfHeight * Aspect());
  const float ny = local.y / (local.z * halfHeight);
  return {(nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y, local.z};
}

Matrix4 Camera::ProjectionMatrix() const {
  return Matrix4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::ViewMatrix() const {
  Quaternion inverse = Owner()->Rotation().Inverse();
  Matrix4 rotation = Matrix4::TRS({}, inverse, Vector3::One());
  // Rotating the negated position makes the matrix equal inverse * (point - position).
  Vector3 t = inverse * (Owner()->Position() * -1.0f);
  rotation.At(0, 3) = t.x;
  rotation.At(1, 3) = t.y;
  rotation.At(2, 3) = t.z;
  return rotation;
}

}  // namespace kb
