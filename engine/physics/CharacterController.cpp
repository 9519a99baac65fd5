#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(CharacterController);

namespace {
constexpr int kSlides = 4;
// A surface this flat under the body is ground.
constexpr float kGroundNormalY = 0.7f;
}  // namespace

// Collide and slide: each hit stops the move a skin short of the surface and the rest of the
// motion carries on along it.
bool CharacterController::Move(Vector3 motion) {
  World* world = GetWorld();
  GameObject& body = *Owner();
  const Vector3 start = body.TransformPoint(center);
  Vector3 position = start;
  Vector3 remaining = motion;
  bool touched = false;
  grounded_ = false;
  for (int i = 0; i < kSlides && remaining.SqrLength() > 1e-12f; ++i) {
    auto hit = world->Physics().SweepCapsule(position, position + remaining, radius, height,
                                             static_cast<std::uint32_t>(layerMask), &body);
    if (!hit) {
      position = position + remaining;
      break;
    }
    touched = true;
    if (hit->normal.y > kGroundNormalY) grounded_ = true;
    const float length = remaining.Length();
    const Vector3 direction = remaining * (1.0f / length);
    const float travel = std::max(0.0f, length * hit->fraction - skinWidth);
    position = position + direction * travel;
    const Vector3 leftover = direction * (length - travel);
    remaining = leftover - hit->normal * Dot(leftover, hit->normal);
  }
  body.SetPosition(body.Position() + (position - start));
  const float delta = world->GetTime().DeltaTime();
  velocity_ = delta > 0 ? (position - start) * (1.0f / delta) : Vector3{};
  return touched;
}

}  // namespace kb
